#include "engine/TailLine.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int ringFrames = 1000;
constexpr double period = 100.0; // samples per cycle of the test tone

double tone (int n) { return std::sin (6.283185307179586 * n / period); }

// A line with its oscillator at rest (no modulation), pitch ratio 1 and a 500-sample transition.
struct UnmodulatedLine
{
    UnmodulatedLine()
    {
        EXPECT_TRUE (line.reserveFrames (ringFrames));
        line.size = ringFrames;
        line.lfoCos = { 1.0, 1.0 };
        line.rotationCos = { 1.0, 1.0 };
        line.fadeStep = 2.0 / 1000.0;
    }

    StereoPair step()
    {
        const double x = tone (written++);
        return line.processSample ({ x, -x });
    }

    TailLine line;
    int written = 0;
};
} // namespace

TEST (TailLine, WithoutStorageReturnsItsLastOutputAndStandsStill)
{
    TailLine line;
    line.output = { 0.5, -0.5 };
    const auto result = line.processSample ({ 1.0, 1.0 });
    EXPECT_EQ (result.left, 0.5);
    EXPECT_EQ (result.right, -0.5);
    EXPECT_EQ (line.writeIndex.load(), 0);
}

TEST (TailLine, ReadsTheInputDelayedByItsLength)
{
    UnmodulatedLine fixture;
    fixture.line.readPosition.store (fixture.line.positionForLengths ({ 200.0, 300.5 }));
    fixture.line.fade = 0.0;

    for (int n = 0; n < 3 * ringFrames; ++n)
    {
        const auto out = fixture.step();
        if (n >= 301)
        {
            ASSERT_NEAR (out.left, tone (n - 200), 1e-12);
            ASSERT_NEAR (out.right, -(tone (n - 300) + tone (n - 301)) / 2, 1e-12);
        }
    }
}

// The read-out moves from the old length to the new one over half a second without a jump, and then reads at the
// new length.
TEST (TailLine, LengthTransitionCrossfadesWithoutAClick)
{
    UnmodulatedLine fixture;
    auto& line = fixture.line;
    line.readPosition.store (line.positionForLengths ({ 200.0, 200.0 }));
    line.fade = 0.0;
    for (int n = 0; n < 2 * ringFrames; ++n)
        fixture.step();

    // Half a period apart: switching at once would jump by up to twice the amplitude.
    line.targetPosition = line.positionForLengths ({ 750.0, 750.0 });
    line.fade = 1.0;

    const double largestToneStep = 6.283185307179586 / period;
    double previous = line.output.left;
    int transitionSamples = 0;
    for (int n = 0; n < 2 * ringFrames; ++n)
    {
        const bool running = line.fade > 0.0;
        const auto out = fixture.step();
        transitionSamples += running ? 1 : 0;
        ASSERT_LT (std::abs (out.left - previous), largestToneStep + 2.0 * line.fadeStep) << "at sample " << n;
        previous = out.left;
    }

    EXPECT_NEAR (transitionSamples, 500, 1);
    EXPECT_EQ (line.fade, 0.0);
    EXPECT_NEAR (line.output.left, tone (fixture.written - 1 - 750), 1e-9);
}

TEST (TailLine, PendingLengthsStartTheNextTransitionWhenTheRunningOneEnds)
{
    UnmodulatedLine fixture;
    auto& line = fixture.line;
    line.readPosition.store (line.positionForLengths ({ 200.0, 200.0 }));
    line.targetPosition = line.positionForLengths ({ 400.0, 400.0 });
    line.fade = 1.0;
    line.pendingLengths = { 600.0, 600.0 };
    line.pendingChange = true;

    while (line.pendingChange)
    {
        ASSERT_GT (line.fade, 0.0);
        fixture.step();
    }
    // The first transition ended in this sample; the second starts with the next one.
    EXPECT_EQ (line.fade, 1.0);
    const auto write = static_cast<double> (line.writeIndex.load());
    EXPECT_NEAR (ringDistance (line.readPosition.load().left, write - 400.0, ringFrames), 0.0, 1e-9);
    // Set just before this sample's write, so one frame behind the write index that follows it.
    EXPECT_NEAR (ringDistance (line.targetPosition.left, write - 600.0, ringFrames), -1.0, 1e-9);
}
