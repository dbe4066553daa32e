/*
 * Tests how the engine moves its tail lines to new lengths when the spread changes, on an engine
 * prepared at 48000 with the church ambience applied. The first block after prepare or reset
 * applies the lengths at once. Later changes start a crossfade whose fade falls from 1 to 0 in
 * steps of 2 / 48000. A change that arrives mid-crossfade waits as pending until the running
 * crossfade ends, and only the newest one is kept.
 */
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The read position that a line with these lengths has, relative to its write index.
void expectReadingAtLengths (const TailLine& line, StereoPair lengths, double tolerance = 1e-6)
{
    const auto ringSize = static_cast<double> (line.size.load());
    const auto write = static_cast<double> (line.writeIndex.load());
    const auto position = line.readPosition.load();
    // ringDistance compares modulo the ring size, so a position that wrapped past zero still
    // matches write minus length.
    EXPECT_NEAR (ringDistance (position.left, write - lengths.left, ringSize), 0.0, tolerance);
    EXPECT_NEAR (ringDistance (position.right, write - lengths.right, ringSize), 0.0, tolerance);
}

struct PreparedEngine : testing::Test
{
    PreparedEngine()
    {
        engine.prepare (48000.0);
        applyChurchAmbience (engine);
    }

    void processSamples (size_t count)
    {
        // The running count is passed to makeNoise, so each block gets a different argument.
        auto block = makeNoise (count, 0.1f, static_cast<juce::int64> (processed));
        processInPlace (engine, block);
        processed += count;
    }

    EngineUnderTest fixture;
    ReverbEngine& engine = fixture.engine;
    size_t processed = 0;
};
} // namespace

TEST_F (PreparedEngine, FirstBlockAppliesTheSpreadAtOnce)
{
    // This is the first block after prepare, so even zero samples apply the spread without a
    // crossfade.
    engine.setSpread (0.25);
    processSamples (0);

    EXPECT_FALSE (engine.isSpreadChangePending());
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE (i);
        const auto& line = engine.getLine (i);
        EXPECT_EQ (line.fade, 0.0);
        EXPECT_FALSE (line.pendingChange);
        expectReadingAtLengths (line, line.lengths.load());
    }
    // 0.25² · 400 + 1 = 26 ms for line 0 instead of 401.
    EXPECT_LT (engine.getLine (0).lengths.load().left, 35.0 * 48 + 26.0 * 48 + 1024.0);
}

TEST_F (PreparedEngine, LaterChangeStartsAHalfSecondTransitionToTheNewLengths)
{
    processSamples (1000); // the first block applies the current spread at once
    engine.setSpread (0.9);
    processSamples (1);

    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ (engine.getLine (i).fade, 1.0 - 2.0 / 48000.0);

    processSamples (23998);
    // After 23999 samples the fade is 1 - 23999 × 2 / 48000 ≈ 0.00004, still above zero; two more
    // samples end it.
    EXPECT_GT (engine.getLine (0).fade, 0.0);
    processSamples (2);
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (engine.getLine (i).fade, 0.0);
        expectReadingAtLengths (engine.getLine (i), engine.getLine (i).lengths.load());
    }
}

TEST_F (PreparedEngine, ChangesDuringATransitionLeaveOnlyTheLastPending)
{
    processSamples (1000);
    engine.setSpread (0.9);
    processSamples (100);
    engine.setSpread (0.2);
    processSamples (100);
    engine.setSpread (0.7);
    processSamples (100);

    const auto& line = engine.getLine (5);
    // Three changes arrived during the first transition; only the last is held, and lengths
    // already holds it.
    EXPECT_TRUE (line.pendingChange);
    EXPECT_EQ (line.pendingLengths.left, line.lengths.load().left);
    EXPECT_EQ (line.pendingLengths.right, line.lengths.load().right);

    // The pending lengths start the next transition in the sample after the running one ends.
    while (line.pendingChange)
    {
        ASSERT_GT (line.fade, 0.0);
        processSamples (1);
    }
    EXPECT_EQ (line.fade, 1.0);
    processSamples (24001);
    EXPECT_EQ (line.fade, 0.0);
    // The tolerance allows one frame because the pending target is set just before a sample's
    // write, one frame behind the write index that follows.
    expectReadingAtLengths (line, line.lengths.load(), 1.0 + 1e-6);
}

TEST_F (PreparedEngine, SpreadUpdateClearsTheHeldPeaks)
{
    auto loud = makeNoise (512, 0.9f);
    processInPlace (engine, loud);
    ASSERT_GT (engine.heldPeak[0].load(), 0.5);

    processSamples (0);
    // A block with no pending change leaves the held peaks alone, while applying a spread change
    // clears both channels.
    EXPECT_GT (engine.heldPeak[0].load(), 0.5); // nothing pending: kept

    engine.setSpread (0.4);
    processSamples (0);
    EXPECT_EQ (engine.heldPeak[0].load(), 0.0);
    EXPECT_EQ (engine.heldPeak[1].load(), 0.0);
}

TEST_F (PreparedEngine, ResetMakesTheNextBlockApplyTheLengthsAtOnce)
{
    processSamples (1000);
    engine.setSpread (0.9);
    processSamples (100);
    // reset returns the fade to -1, so the next block applies the new spread at once even though a
    // transition was running.
    engine.reset();
    engine.setSpread (0.3);
    processSamples (1);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (engine.getLine (i).fade, 0.0);
}
