/*
 * Exercises the engine's process call on whole blocks, mostly by comparing two engines that share
 * settings and history but differ in one setting or one way of passing buffers, so that equal or
 * scaled outputs pin down the behaviour. EnginePair prepares both engines at 44100 Hz before
 * running the same configure function on each, because settings applied before prepare are
 * computed on line lengths of 0. Other tests read the held peaks and clip flags the engine
 * publishes, and one drives the whole processor for minutes.
 */
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
// Two engines with the same settings and history, so that two ways of processing can be compared.
struct EnginePair
{
    explicit EnginePair (const std::function<void (ReverbEngine&)>& configure)
    {
        // Each engine is prepared before configure runs, so every setting is computed on the
        // prepared line lengths.
        for (auto* engine : { &first.engine, &second.engine })
        {
            engine->prepare (44100.0);
            configure (*engine);
        }
    }

    EngineUnderTest first, second;
};

void churchAmbienceWithoutDry (ReverbEngine& engine)
{
    applyChurchAmbience (engine);
    // Turning the dry path off leaves only the wet signal, so the checks see the reverb alone.
    engine.dryEnabled = false;
}

bool sameSamples (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::equal (a.begin(), a.end(), b.begin());
}
} // namespace

TEST (ReverbEngineProcess, SilenceInGivesSilenceOut)
{
    EngineUnderTest fixture;
    fixture.engine.prepare (44100.0);
    applyChurchAmbience (fixture.engine);
    fixture.engine.setInputDelay (20.0);

    // Three seconds of silence with a 20 ms input delay: any nonzero sample or peak would have to
    // come from the engine itself.
    StereoBlock silence (3 * 44100);
    processInPlace (fixture.engine, silence);
    EXPECT_EQ (peakOf (silence.left), 0.0f);
    EXPECT_EQ (peakOf (silence.right), 0.0f);
    EXPECT_EQ (fixture.engine.heldPeak[0].load(), 0.0);
    EXPECT_EQ (fixture.engine.heldPeak[1].load(), 0.0);
}

TEST (ReverbEngineProcess, InPlaceEqualsSeparateBuffers)
{
    EnginePair engines (applyChurchAmbience);
    const auto input = makeNoise (20000, 0.3f);

    auto inPlace = input;
    processInPlace (engines.first.engine, inPlace);

    StereoBlock separate (input.size());
    const float* in[] = { input.left.data(), input.right.data() };
    float* out[] = { separate.left.data(), separate.right.data() };
    // Equality with the in-place run shows that writing each output over its input does not
    // disturb input the engine still has to read.
    engines.second.engine.process (in, out, static_cast<int> (input.size()));

    EXPECT_TRUE (sameSamples (inPlace.left, separate.left));
    EXPECT_TRUE (sameSamples (inPlace.right, separate.right));
}

TEST (ReverbEngineProcess, SharedChannelReceivesTheRightOutput)
{
    EnginePair engines (applyChurchAmbience);
    const auto input = makeNoise (20000, 0.3f);

    StereoBlock stereo (input.size());
    // Both inputs point at the left noise, yet the two outputs must still differ, so the
    // shared-channel check below is not trivially met.
    const float* in[] = { input.left.data(), input.left.data() };
    float* out[] = { stereo.left.data(), stereo.right.data() };
    engines.first.engine.process (in, out, static_cast<int> (input.size()));
    ASSERT_FALSE (sameSamples (stereo.left, stereo.right));

    auto shared = input.left;
    // One buffer serves as both inputs and both outputs. What remains in it must be the right
    // output of the run above, so the right channel's write is the one that stays.
    float* channel[] = { shared.data(), shared.data() };
    engines.second.engine.process (channel, channel, static_cast<int> (shared.size()));
    EXPECT_TRUE (sameSamples (shared, stereo.right));
}

TEST (ReverbEngineProcess, BeforePrepareTheOutputIsTheUndelayedDrySignal)
{
    EngineUnderTest fixture;
    auto& engine = fixture.engine;
    applyChurchAmbience (engine);
    engine.setInputDelay (500.0);
    engine.setDryGain (0.5);

    auto block = makeNoise (1000, 0.8f);
    const auto input = block;
    processInPlace (engine, block);
    for (size_t i = 0; i < block.size(); ++i)
    {
        // The expected sample is the dry gain applied in double and rounded to float, exactly as
        // the engine must give it.
        ASSERT_EQ (block.left[i], static_cast<float> (0.5 * static_cast<double> (input.left[i])));
        ASSERT_EQ (block.right[i], static_cast<float> (0.5 * static_cast<double> (input.right[i])));
    }

    // With the dry path off and no prepare there is no wet signal either, so the block comes out
    // silent.
    engine.dryEnabled = false;
    processInPlace (engine, block);
    EXPECT_EQ (peakOf (block.left), 0.0f);
    EXPECT_EQ (peakOf (block.right), 0.0f);
}

// Left and right are separate paths except where the cross-over, the echo bounce or mono join them.
TEST (ReverbEngineProcess, ChannelsMeetOnlyThroughCrossOverBounceAndMono)
{
    struct Case
    {
        const char* name;
        bool lrCross;
        double bounce;
        bool mono;
        bool rightHearsLeft;
    };
    for (const auto& c : { Case { "separate", false, 0.0, false, false },
                           Case { "cross-over", true, 0.0, false, true },
                           Case { "bounce", false, 1.0, false, true },
                           Case { "mono", false, 0.0, true, true } })
    {
        SCOPED_TRACE (c.name);
        EngineUnderTest fixture;
        auto& engine = fixture.engine;
        engine.prepare (44100.0);
        churchAmbienceWithoutDry (engine);
        engine.setLRCross (c.lrCross);
        engine.setEchoBounce (c.bounce);
        engine.setMono (c.mono);

        // An impulse on the left only. Whether anything reaches the right channel shows whether
        // some path joins the channels.
        auto block = makeImpulse (2 * 44100, 1.0f, 0.0f);
        processInPlace (engine, block);
        EXPECT_GT (peakOf (block.left), 0.0f);
        EXPECT_EQ (peakOf (block.right) > 0.0f, c.rightHearsLeft);
        if (c.mono)
        {
            EXPECT_TRUE (sameSamples (block.left, block.right));
        }
    }
}

TEST (ReverbEngineProcess, EchoGainScalesTheFilteredReverbWhenTheEchoRingIsEmpty)
{
    // With a ring of 0 frames the echo is the filtered reverb itself: wet = (1 + echo gain) · wet without echo.
    EnginePair engines ([] (ReverbEngine& engine)
                        {
                            churchAmbienceWithoutDry (engine);
                            // Zero beats gives an echo ring of 0 frames.
                            engine.setEchoDelayBeats (0.0);
                        });
    engines.first.engine.setEchoGain (0.0);
    engines.second.engine.setEchoGain (0.5);

    auto plain = makeNoise (20000, 0.3f);
    auto withEcho = plain;
    processInPlace (engines.first.engine, plain);
    processInPlace (engines.second.engine, withEcho);
    ASSERT_GT (peakOf (plain.left), 0.01f);
    for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_NEAR (withEcho.left[i], 1.5f * plain.left[i], 1e-6f * (1.0f + std::abs (plain.left[i])));
}

TEST (ReverbEngineProcess, EchoAtGainZeroAddsNothing)
{
    EnginePair engines ([] (ReverbEngine& engine)
                        {
                            churchAmbienceWithoutDry (engine);
                            engine.setEchoGain (0.0);
                        });
    // At gain 0 an empty echo ring and a running one must give the same bits: the echo leaves the
    // wet signal exactly as it is.
    engines.second.engine.setEchoDelayBeats (0.0);

    auto running = makeNoise (20000, 0.3f);
    auto bypassed = running;
    processInPlace (engines.first.engine, running);
    processInPlace (engines.second.engine, bypassed);
    EXPECT_TRUE (sameSamples (running.left, bypassed.left));
    EXPECT_TRUE (sameSamples (running.right, bypassed.right));
}

TEST (ReverbEngineProcess, MonoGivesBothChannelsTheMeanOfTheWetSignal)
{
    EnginePair engines (churchAmbienceWithoutDry);
    engines.second.engine.setMono (true);

    auto stereo = makeNoise (20000, 0.3f);
    auto mono = stereo;
    processInPlace (engines.first.engine, stereo);
    processInPlace (engines.second.engine, mono);
    for (size_t i = 0; i < stereo.size(); ++i)
    {
        // The mean is computed here in float from the stereo engine's output, and the 1e-6
        // tolerance allows for rounding differences from the engine's own mean.
        const float mean = 0.5f * (stereo.left[i] + stereo.right[i]);
        ASSERT_NEAR (mono.left[i], mean, 1e-6f);
        ASSERT_EQ (mono.left[i], mono.right[i]);
    }
}

TEST (ReverbEngineProcess, HeldPeaksAndClipFlags)
{
    EngineUnderTest fixture;
    auto& engine = fixture.engine;
    engine.prepare (44100.0);
    engine.setDryGain (1.0); // the wet gain is 0: the output is the input

    StereoBlock block (4);
    block.left = { 0.25f, -0.5f, 0.0f, std::numeric_limits<float>::quiet_NaN() };
    block.right = { 0.0f, -1.0f, 0.5f, 0.0f };
    processInPlace (engine, block);
    EXPECT_EQ (engine.heldPeak[0].load(), 0.5); // the NaN leaves it alone
    EXPECT_EQ (engine.heldPeak[1].load(), 1.0);
    EXPECT_FALSE (engine.clipped[0].load());
    EXPECT_TRUE (engine.clipped[1].load()); // exactly full scale

    // While the held peak stays at full scale, every block raises the flag again, even an empty one.
    engine.clipped[1].exchange (false);
    engine.process (nullptr, nullptr, 0);
    EXPECT_TRUE (engine.clipped[1].load());

    // The meters reduce the peak to a third and clear the flag; then a quiet block leaves it clear.
    engine.heldPeak[1].store (engine.heldPeak[1].load() / 3.0);
    engine.clipped[1].exchange (false);
    StereoBlock quiet (16);
    processInPlace (engine, quiet);
    EXPECT_FALSE (engine.clipped[1].load());
    // Zero frames do not lower the held peak the meters set.
    EXPECT_NEAR (engine.heldPeak[1].load(), 1.0 / 3.0, 1e-15);

    // The peak is taken before rounding to float, and the flag is never cleared by processing.
    StereoBlock loud (1);
    // Only the left channel gets a sample, 1.5; the right stays silent, and its held peak of 1/3
    // is below full scale.
    loud.left = { 1.5f };
    processInPlace (engine, loud);
    EXPECT_EQ (engine.heldPeak[0].load(), 1.5);
    // The output is not limited to full scale; only the flag reports the overshoot.
    EXPECT_EQ (loud.left[0], 1.5f);
    EXPECT_TRUE (engine.clipped[0].load());
    // The right flag stays as it was cleared above, because that channel's held peak is below 1.
    EXPECT_FALSE (engine.clipped[1].load());
}

TEST (ReverbEngineProcess, EmptyBlockStillAppliesTheSpread)
{
    EngineUnderTest fixture;
    auto& engine = fixture.engine;
    engine.prepare (44100.0);
    engine.setSpread (0.0);
    engine.process (nullptr, nullptr, 0);
    EXPECT_FALSE (engine.isSpreadChangePending());
    EXPECT_LT (engine.getLine (0).lengths.load().left, 2600.0);
}

// An impulse, then minutes of silence through the processor, which flushes denormals for every block: the output
// fades to silence without ever passing through subnormal floats.
TEST (ReverbEngineProcess, FadingTailNeverOutputsSubnormals)
{
    TarnwickAudioProcessor processor; // program 0
    processor.prepareToPlay (44100.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    buffer.setSample (1, 0, 1.0f);

    int subnormals = 0;
    float lastPeak = 0.0f;
    // 3 · 60 · 44100 / 512 = 15503 blocks, about three minutes at 44100 Hz.
    for (int blockIndex = 0; blockIndex < 3 * 60 * 44100 / 512; ++blockIndex)
    {
        processor.processBlock (buffer, midi);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                subnormals += std::fpclassify (buffer.getSample (channel, i)) == FP_SUBNORMAL ? 1 : 0;
        lastPeak = buffer.getMagnitude (0, buffer.getNumSamples());
        // Clearing after each block makes every input block after the first silent, and lastPeak
        // ends as the peak of the final block.
        buffer.clear();
    }
    EXPECT_EQ (subnormals, 0);
    // The tail must reach exact zero within the three minutes.
    EXPECT_EQ (lastPeak, 0.0f);
}
