/*
 * Checks the stereo delay ring, which starts as 100 silent frames of two doubles each. setLength
 * truncates its argument to whole frames. It keeps the frames and storage when the count is
 * unchanged and starts silent otherwise, and the index returns to 0 either way.
 */
#include "engine/StereoDelay.h"

#include <gtest/gtest.h>

TEST (StereoDelay, StartsWithASilentRingOf100Frames)
{
    StereoDelay ring;
    EXPECT_EQ (ring.size, 100);
    EXPECT_EQ (ring.index, 0);
    ASSERT_EQ (ring.storage->getSize(), 100 * 2 * sizeof (double));
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ (ring.frames()[i], 0.0);
}

TEST (StereoDelay, SameLengthKeepsTheFramesAndRestartsTheIndex)
{
    StereoDelay ring;
    ring.setLength (4410.0);
    ring.frames()[7] = 0.25;
    ring.index = 9;
    const void* data = ring.storage->getData();

    ring.setLength (4410.9); // truncated to the same frame count
    EXPECT_EQ (ring.size, 4410);
    EXPECT_EQ (ring.index, 0);
    // The storage pointer is unchanged, so no new buffer was made.
    EXPECT_EQ (ring.storage->getData(), data);
    EXPECT_EQ (ring.frames()[7], 0.25);
}

TEST (StereoDelay, OtherLengthStartsSilent)
{
    StereoDelay ring;
    ring.frames()[3] = 1.0;
    ring.index = 5;

    ring.setLength (50.0);
    EXPECT_EQ (ring.size, 50);
    EXPECT_EQ (ring.index, 0);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ (ring.frames()[i], 0.0);

    // A length of 0 leaves no frames and a null frames pointer.
    ring.setLength (0.0);
    EXPECT_EQ (ring.size, 0);
    EXPECT_EQ (ring.frames(), nullptr);
}
