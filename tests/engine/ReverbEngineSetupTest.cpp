/*
 * Checks how the reverb engine is built and sized: a freshly constructed engine, the ring and
 * allpass lengths that prepare picks for each sample rate, how the line lengths follow the spread,
 * reuse of line storage across prepares, echo and cut settings carried to a new rate, and what
 * reset clears. Each test builds its own EngineUnderTest and reaches the engine through it. A
 * constructed engine's lines hold no storage, so prepare must run before any line length or
 * storage is checked.
 */
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <array>

using Lengths = std::array<int, 8>;

TEST (ReverbEngineSetup, LineOrderIsTheFixedPermutation)
{
    EngineUnderTest fixture;
    // The order is a fixed table that no prepare or setting changes.
    EXPECT_EQ (fixture.engine.getLineOrder(), (std::array<int, 8> { 2, 6, 3, 7, 5, 1, 0, 4 }));
}

TEST (ReverbEngineSetup, ConstructedEngineHasRingsOf100FramesAndLinesWithoutStorage)
{
    EngineUnderTest fixture;
    // Before any prepare, the input delay and echo rings have 100 frames and every allpass has
    // 8192. The lines hold no storage and a fade of -1, and the rate defaults to 44100.
    EXPECT_EQ (fixture.engine.getInputDelay().size, 100);
    EXPECT_EQ (fixture.engine.getEcho().size, 100);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_FALSE (fixture.engine.getLine (i).hasStorage());
        EXPECT_EQ (fixture.engine.getLine (i).fade, -1.0);
        EXPECT_EQ (fixture.engine.getAllpass (0, i).getLength(), 8192);
        EXPECT_EQ (fixture.engine.getAllpass (1, i).getLength(), 8192);
    }
    EXPECT_EQ (fixture.engine.getSampleRate(), 44100.0);
}

struct RateCase
{
    double sampleRate;
    Lengths lineSizes, allpassLeft, allpassRight;
};

class ReverbEngineLengths : public testing::TestWithParam<RateCase> {};

TEST_P (ReverbEngineLengths, LinesAndAllpassesAreSizedForTheRate)
{
    // Each case gives the expected ring size and the left and right allpass lengths for each line
    // index at one rate.
    const auto& expected = GetParam();
    EngineUnderTest fixture;
    fixture.engine.prepare (expected.sampleRate);

    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE (i);
        const auto& line = fixture.engine.getLine (i);
        EXPECT_EQ (line.size.load(), expected.lineSizes[static_cast<size_t> (i)]);
        // Storage must hold a left and a right double for every frame of the ring.
        EXPECT_GE (line.storage.getSize(), static_cast<size_t> (line.size.load()) * 2 * sizeof (double));
        EXPECT_EQ (fixture.engine.getAllpass (0, i).getLength(), expected.allpassLeft[static_cast<size_t> (i)]);
        EXPECT_EQ (fixture.engine.getAllpass (1, i).getLength(), expected.allpassRight[static_cast<size_t> (i)]);
        // The feedback is 0.63 rounded to single precision, and each right allpass stands at
        // position 1 after prepare.
        EXPECT_EQ (fixture.engine.getAllpass (0, i).getFeedback(), 0.6299999952316284);
        EXPECT_EQ (fixture.engine.getAllpass (1, i).getIndex(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P (
    Rates,
    ReverbEngineLengths,
    testing::Values (RateCase { 44100.0,
                                { 18734, 14631, 11952, 9558, 7873, 6007, 5707, 4553 },
                                { 2398, 1550, 1007, 655, 417, 279, 182, 122 },
                                { 2398, 1556, 1007, 655, 418, 273, 176, 113 } },
                     RateCase { 48000.0,
                                { 20327, 15914, 12965, 10385, 8522, 6485, 6123, 4889 },
                                { 2610, 1687, 1096, 713, 454, 303, 198, 133 },
                                { 2610, 1694, 1096, 713, 456, 297, 192, 123 } }));

TEST (ReverbEngineSetup, LineLengthsFollowTheSpread)
{
    EngineUnderTest fixture;
    auto& engine = fixture.engine;
    engine.prepare (44100.0);

    // prepare computes the lengths at spread 1: the values the ring sizes were truncated from.
    const Lengths left { 18644, 14631, 11429, 9558, 7873, 5975, 5707, 3320 };
    const Lengths right { 18734, 14550, 11952, 9337, 6753, 6007, 4894, 4553 };
    for (size_t i = 0; i < 8; ++i)
    {
        // The lengths are fractional frame counts; truncating them to int compares their whole
        // parts with the table.
        const auto lengths = engine.getLine (static_cast<int> (i)).lengths.load();
        EXPECT_EQ (static_cast<int> (lengths.left), left[i]) << "line " << i;
        EXPECT_EQ (static_cast<int> (lengths.right), right[i]) << "line " << i;
    }
    const auto& line0 = engine.getLine (0);
    EXPECT_NEAR (line0.lengths.load().left, 18644.917, 5e-4);
    // A fraction of a sample beyond the ring of 18734 frames: its position wraps like any other.
    EXPECT_NEAR (line0.lengths.load().right, 18734.066, 5e-4);
    // Even with a length past the ring's end, the read position stays inside [0, 18734).
    EXPECT_GE (line0.readPosition.load().right, 0.0);
    EXPECT_LT (line0.readPosition.load().right, 18734.0);

    // The engine was only prepared, so the first block applies the new spread at once; a
    // zero-frame call with null buffers is enough.
    engine.setSpread (0.5);
    engine.process (nullptr, nullptr, 0);
    EXPECT_NEAR (line0.lengths.load().left, 5414.917, 5e-4);
    EXPECT_NEAR (line0.lengths.load().right, 5504.066, 5e-4);
}

TEST (ReverbEngineSetup, PreparingAgainReusesTheLineStorage)
{
    EngineUnderTest fixture;
    auto& engine = fixture.engine;
    engine.prepare (48000.0);
    std::array<const void*, 8> data {};
    std::array<size_t, 8> bytes {};
    for (size_t i = 0; i < 8; ++i)
    {
        data[i] = engine.getLine (static_cast<int> (i)).storage.getData();
        bytes[i] = engine.getLine (static_cast<int> (i)).storage.getSize();
    }

    // Preparing at the same rate and then at a lower one keeps each line's buffer, since the
    // storage sized at 48000 already covers the 44100 rings.
    engine.prepare (48000.0);
    engine.prepare (44100.0);
    for (size_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ (engine.getLine (static_cast<int> (i)).storage.getData(), data[i]);
        EXPECT_EQ (engine.getLine (static_cast<int> (i)).storage.getSize(), bytes[i]);
    }
    // Only the ring size follows the new rate.
    EXPECT_EQ (engine.getLine (0).size.load(), 18734);
}

// Preparing at a rate brings the echo length and the cut coefficients to it from the parameters' current values, the
// echo in milliseconds or in beats at the last tempo, as the beat switch says.
TEST (ReverbEngineSetup, PreparingBringsTheEchoAndTheCutsToTheNewRate)
{
    EngineUnderTest fixture;
    auto& engine = fixture.engine;
    auto& processor = fixture.processor;
    // These raw values mean a 1000 Hz low cut, a 5000 Hz high cut, a 100 ms echo and, when beats
    // are on, an echo of 1 beat.
    setRawParameter (processor, "parLowCut", 1000.0f, {});
    setRawParameter (processor, "parHighCut", 5000.0f, {});
    setRawParameter (processor, "parEchoDelay", 100.0f, {});
    setRawParameter (processor, "parEchoDelayBPM", 1.0f, {});

    struct Step
    {
        double rate;
        bool beats;
        double lastBpm;
        int echoFrames;
    };
    // In milliseconds mode, 100 ms at 44100 gives 4410 frames. In beats mode, 1 beat at 90 BPM is
    // 60 / 90 s, so 96000 × 2/3 = 64000 frames, and 1 beat at 120 BPM and 8000 gives 4000.
    for (const auto& step : { Step { 44100.0, false, 120.0, 4410 },
                              Step { 48000.0, false, 120.0, 4800 },
                              Step { 96000.0, true, 90.0, 64000 },
                              Step { 8000.0, true, 120.0, 4000 },
                              Step { 22050.0, false, 120.0, 2205 } })
    {
        SCOPED_TRACE (step.rate);
        setRawParameter (processor, "parBeats", step.beats ? 1.0f : 0.0f, {});
        // lastBpm is set before prepare because prepare reads it for the beat length.
        processor.lastBpm = step.lastBpm;
        engine.prepare (step.rate);

        EXPECT_EQ (engine.getEcho().size, step.echoFrames);
        // The one-pole coefficient is 1 - exp(-2π f / rate). At 44100 and 1000 Hz that is 1 -
        // exp(-0.1425) ≈ 0.133, and it grows as the rate falls.
        EXPECT_DOUBLE_EQ (engine.getLowCutCoefficient().left, 1.0 - std::exp (-6.283185307179586 * 1000.0 / step.rate));
        EXPECT_DOUBLE_EQ (engine.getHighCutCoefficient().right, 1.0 - std::exp (-6.283185307179586 * 5000.0 / step.rate));
    }
}

TEST (ReverbEngineSetup, ResetSilencesTheTailAndKeepsTheSettings)
{
    EngineUnderTest fixture;
    auto& engine = fixture.engine;
    engine.prepare (44100.0);
    // Noise through the configured engine fills its lines, so reset has a tail to clear.
    applyChurchAmbience (engine);
    auto noise = makeNoise (4096, 0.5f);
    processInPlace (engine, noise);
    const auto readPosition = engine.getLine (3).readPosition.load();
    const auto decayGain = engine.getLine (3).decayGain.load();

    // reset returns every fade to -1, as on a constructed engine, while read positions, decay
    // gains and the echo length stay as they were.
    engine.reset();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (engine.getLine (i).fade, -1.0);
    EXPECT_EQ (engine.getLine (3).readPosition.load().left, readPosition.left);
    EXPECT_EQ (engine.getLine (3).decayGain.load().right, decayGain.right);
    EXPECT_EQ (engine.getEcho().size, 6747);

    // A second of silence after reset comes out exactly zero, so no energy remains in any line,
    // allpass or echo.
    StereoBlock silence (44100);
    processInPlace (engine, silence);
    EXPECT_EQ (peakOf (silence.left), 0.0f);
    EXPECT_EQ (peakOf (silence.right), 0.0f);
}
