/*
 * Checks that each parameter of TarnwickAudioProcessor reaches the engine converted into the
 * engine's own unit, and that switches turn on at exactly one half. It also covers dry and wet
 * levels scaling the output, the beat switch choosing which echo length applies, programs loaded
 * from XML, and the plain values and labels given to the editor. Most tests use a fixture
 * processor prepared at 48 kHz and read the engine's state straight back. The expected values are
 * recomputed here from the same formulas, so a change of unit or formula in the processor shows up
 * as a mismatch.
 */
#include "ProcessorTestSupport.h"

#include "engine/ReverbEngine.h"
#include "processor/ParameterConversions.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ProcessorTestSupport;

namespace
{
// Every expected frame count below follows from this rate; for example, a 500 ms echo is 0.5 ×
// 48000 = 24000 frames.
constexpr double sampleRate = 48000.0;

// A prepared processor with every level but the dry one silent, so that a block shows the dry path alone.
struct PreparedProcessor : public testing::Test
{
    // The processor is prepared before any parameter is set, so millisecond and frequency settings
    // are converted at a known rate.
    PreparedProcessor() { processor.prepareToPlay (sampleRate, 256); }

    // The engine is reached through a pointer member and is valid only while this processor lives.
    ReverbEngine& engine() { return *processor.engine; }
    // The echo line's length in frames, which is what the beat and millisecond settings decide.
    int echoFrames() { return engine().getEcho().size; }

    // Runs a block of a constant signal and returns the first output sample of the left channel.
    float outputFor (float input)
    {
        // Both channels carry the same constant, so the first left sample is input × dry gain once
        // the wet and echo levels are silenced.
        juce::AudioBuffer<float> buffer (2, 64);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), input, 64);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        return buffer.getSample (0, 0);
    }

    TarnwickAudioProcessor processor;
};

// One-pole coefficient 1 − e^(−2πf/fs). For example, 10 kHz at 48 kHz gives 1 − e^(−1.309), about
// 0.730.
double cutCoefficient (double frequency) { return 1.0 - std::exp (-6.283185307179586 * frequency / sampleRate); }
} // namespace

TEST (Routing, DecibelsBecomeLinearGains)
{
    // Levels of −100 dB and below must give exactly zero, while −99.9 dB still gives 10^(−99.9/20)
    // ≈ 1.01e-5. The rows at −6 dB and −20 dB give about 0.501 and 0.1.
    const struct { float decibels; double gain; } rows[] = {
        { -100.0f, 0.0 }, { -120.0f, 0.0 }, { -99.9f, 1.0115794e-5 }, { -6.0f, 0.5011872336 }, { 0.0f, 1.0 },
        { -20.0f, 0.1 },
    };
    // The tolerance is relative to the expected gain, so the zero rows have no tolerance at all
    // and must come out exactly 0.
    for (const auto& row : rows)
        EXPECT_NEAR (linearGainFromDecibels (row.decibels), row.gain, row.gain * 1.0e-6) << row.decibels;
}

TEST_F (PreparedProcessor, EachParameterReachesItsSetterInTheEnginesUnit)
{
    // Feedback is set in percent and stored as a fraction. The expectation repeats the
    // float-to-double step, 99.9f → double × 0.01, so that it matches bit for bit.
    setPlain (processor, "parEchoFeedback", 99.9f);
    EXPECT_DOUBLE_EQ (engine().getEcho().feedback.load().left, double (99.9f) * 0.01);
    setPlain (processor, "parEchoFeedback", 50.0f);
    EXPECT_DOUBLE_EQ (engine().getEcho().feedback.load().right, 0.5);

    setPlain (processor, "parHighCut", 10000.0f);
    EXPECT_DOUBLE_EQ (engine().getHighCutCoefficient().left, cutCoefficient (10000.0));
    setPlain (processor, "parLowCut", 250.0f);
    EXPECT_DOUBLE_EQ (engine().getLowCutCoefficient().right, cutCoefficient (250.0));

    // 1000 ms at 48 kHz is 48000 frames, and the line must hold one frame more.
    setPlain (processor, "parTarnDelay", 1000.0f);
    EXPECT_EQ (engine().getInputDelay().size, 48001);

    setPlain (processor, "parSpread", 0.25f);
    EXPECT_DOUBLE_EQ (engine().getSpread(), 0.25);
    // A new spread is not applied at once but left pending.
    EXPECT_TRUE (engine().isSpreadChangePending());

    setPlain (processor, "parPitch", 1.0f);
    EXPECT_NEAR (engine().getLine (3).pitchRatio.load(), std::sqrt (1.8), 1.0e-12);

    setPlain (processor, "parDecay", 4.0f);
    // The decay is read back through the parameter's range, so the expectation uses whatever value
    // the range's conversions yield.
    const double decay = plain (processor, "parDecay"); // 4 s after the range's conversions
    const double length = engine().getLine (0).lengths.load().left;
    // Each line's gain makes its loop fall to 0.01 (−40 dB) after the decay time, divided by √8.
    // For example, a 4800-frame line with a 4 s decay gives 0.01^(4800/192000) ≈ 0.891, and 0.891
    // / 2.828 ≈ 0.315.
    EXPECT_NEAR (engine().getLine (0).decayGain.load().left,
                 std::pow (0.01, length / (sampleRate * decay)) / std::sqrt (8.0), 1.0e-12);

    setPlain (processor, "parHighDamp", 0.5f);
    EXPECT_NEAR (engine().getLine (0).highDampCoefficient.load().left,
                 std::exp2 (-9.965784284662087 * length / (sampleRate * 20.0 * 0.25)), 1.0e-12);
    setPlain (processor, "parLowDamp", 0.5f);
    EXPECT_NEAR (engine().getLine (0).lowDampCoefficient.load().left,
                 1.0 - std::exp2 (-9.965784284662087 * length / (sampleRate * 200.0 * 0.25)), 1.0e-12);
}

TEST_F (PreparedProcessor, SwitchesTurnOnAtOneHalf)
{
    const struct { const char* id; std::function<bool (TarnwickAudioProcessor&)> isOn; } switches[] = {
        { "parMono", [] (auto& p) { return p.engine->mono.load(); } },
        { "parDryToggle", [] (auto& p) { return p.engine->dryEnabled.load(); } },
        { "parEchoBounce", [] (auto& p) { return p.engine->getEcho().bounce.load(); } },
    };
    for (const auto& row : switches)
    {
        // The threshold is inclusive: 0.5 turns the switch on and 0.4999 turns it off, for each of
        // the three switches.
        setPlain (processor, row.id, 0.5f);
        EXPECT_TRUE (row.isOn (processor)) << row.id;
        setPlain (processor, row.id, 0.4999f);
        EXPECT_FALSE (row.isOn (processor)) << row.id;
        setPlain (processor, row.id, 1.0f);
        EXPECT_TRUE (row.isOn (processor)) << row.id;
    }

    // A NaN value must leave mono off.
    processor.parameterChanged ("parMono", std::nanf (""));
    EXPECT_FALSE (engine().mono);
    // An unknown id has no matching parameter and must be ignored without failing.
    processor.parameterChanged ("parNothing", 1.0f); // no row: nothing happens
}

TEST_F (PreparedProcessor, CrossOverChangesTheOutputAtOneHalf)
{
    // Each run uses a fresh processor, so no state carries between the compared settings. The
    // impulse goes only into the left channel, and mono and dry are off, so anything on the right
    // comes from the wet path.
    auto runOnOneChannel = [&] (float crossOver) {
        TarnwickAudioProcessor p;
        p.prepareToPlay (sampleRate, 256);
        setPlain (p, "parLRCross", crossOver);
        setPlain (p, "parMono", 0.0f);
        setPlain (p, "parDryToggle", 0.0f);
        juce::AudioBuffer<float> buffer (2, 4096);
        buffer.clear();
        buffer.setSample (0, 0, 1.0f);
        juce::MidiBuffer midi;
        float rightEnergy = 0.0f;
        // Only the first block holds the impulse, because the buffer is cleared after each block.
        // The loop sums the right channel's peak magnitude over eight blocks of 4096 frames.
        for (int block = 0; block < 8; ++block)
        {
            p.processBlock (buffer, midi);
            rightEnergy += buffer.getMagnitude (1, 0, 4096);
            buffer.clear();
        }
        return rightEnergy;
    };
    // Values 0.4999 and 0.0 must both count as off and give identical results; 0.5 must differ.
    const float off = runOnOneChannel (0.4999f);
    EXPECT_NE (runOnOneChannel (0.5f), off);
    EXPECT_EQ (runOnOneChannel (0.0f), off);
}

TEST_F (PreparedProcessor, DryAndWetLevelsScaleTheOutput)
{
    setPlain (processor, "parWet", -100.0f);
    setPlain (processor, "parEchoGain", -100.0f);
    setPlain (processor, "parDryToggle", 1.0f);
    setPlain (processor, "parDry", -6.0f);
    // 0.5 × 10^(−6/20) ≈ 0.2506.
    EXPECT_NEAR (outputFor (0.5f), 0.5f * 0.5011872f, 1.0e-6f);
    setPlain (processor, "parDry", -100.0f);
    // −100 dB must silence the dry path exactly.
    EXPECT_EQ (outputFor (0.5f), 0.0f);

    // The wet path is linear: its level scales the whole reverb.
    auto wetOutput = [] (float wetDecibels) {
        TarnwickAudioProcessor p;
        p.prepareToPlay (sampleRate, 256);
        setPlain (p, "parDryToggle", 0.0f);
        setPlain (p, "parWet", wetDecibels);
        juce::AudioBuffer<float> buffer (2, 8192);
        buffer.clear();
        buffer.setSample (0, 0, 1.0f);
        buffer.setSample (1, 0, 1.0f);
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        // RMS of the left channel over the whole 8192-frame answer to a stereo impulse.
        return buffer.getRMSLevel (0, 0, 8192);
    };
    const float full = wetOutput (0.0f);
    ASSERT_GT (full, 0.0f);
    // A −6 dB wet level must scale the RMS by about 0.501 relative to 0 dB, which holds only if
    // the wet path is linear.
    EXPECT_NEAR (wetOutput (-6.0f) / full, 0.5011872f, 1.0e-4f);
    EXPECT_EQ (wetOutput (-100.0f), 0.0f);
}

TEST_F (PreparedProcessor, BeatSwitchChoosesWhichLengthSizesTheEcho)
{
    setPlain (processor, "parEchoDelay", 500.0f);
    setPlain (processor, "parEchoDelayBPM", 1.0f);
    setPlain (processor, "parBeats", 0.0f);
    // 500 ms at 48 kHz is 24000 frames.
    EXPECT_EQ (echoFrames(), 24000);

    setPlain (processor, "parEchoDelayBPM", 2.0f); // ignored while beats are off
    EXPECT_EQ (echoFrames(), 24000);
    setPlain (processor, "parBeats", 1.0f); // 2 beats at 120 beats per minute
    // 2 beats at 120 beats per minute is 1 s, which is 48000 frames.
    EXPECT_EQ (echoFrames(), 48000);

    setPlain (processor, "parEchoDelay", 250.0f); // ignored while beats are on
    EXPECT_EQ (echoFrames(), 48000);
    setPlain (processor, "parEchoDelayBPM", 1.0f);
    EXPECT_EQ (echoFrames(), 24000);

    setPlain (processor, "parBeats", 0.0f);
    // Turning beats off applies the 250 ms set while beats were on: 0.25 × 48000 = 12000 frames.
    EXPECT_EQ (echoFrames(), 12000);
}

TEST_F (PreparedProcessor, ProgramsSizeTheEchoFromTheLengthOfTheirMode)
{
    // Both lengths change and beats stay off: the length in milliseconds wins.
    juce::XmlElement program ("program");
    program.setAttribute ("programName", "Both lengths");
    program.setAttribute ("parBeats", 0.0);
    program.setAttribute ("parEchoDelay", parameterOf (processor, "parEchoDelay").convertTo0to1 (100.0f));
    program.setAttribute ("parEchoDelayBPM", parameterOf (processor, "parEchoDelayBPM").convertTo0to1 (3.0f));
    processor.loadProgramFromXml (&program);
    // 100 ms at 48 kHz is 4800 frames; the 3-beat length is ignored while beats are off.
    EXPECT_EQ (echoFrames(), 4800);

    // The program switches beats on: the beat length applies after the lengths.
    program.setAttribute ("parBeats", 1.0);
    processor.loadProgramFromXml (&program);
    // 3 beats at 120 beats per minute is 1.5 s, which is 72000 frames.
    EXPECT_EQ (echoFrames(), 72000);
}

TEST (Routing, PlainValuesAndLabelsForTheEditor)
{
    TarnwickAudioProcessor processor;
    setPlain (processor, "parDecay", 4.0f);

    juce::String label = "untouched";
    EXPECT_FLOAT_EQ (processor.getPlainValueAndLabel ("parDecay", label), 4.0f);
    EXPECT_EQ (label, "s");
    setPlain (processor, "parSpread", 0.3f);
    EXPECT_FLOAT_EQ (processor.getPlainValueAndLabel ("parSpread", label), 0.3f);
    EXPECT_EQ (label, "");

    label = "untouched";
    // An unknown id returns −1 and leaves the label as it was.
    EXPECT_EQ (processor.getPlainValueAndLabel ("parNothing", label), -1.0f);
    EXPECT_EQ (label, "untouched");

    setPlain (processor, "parEchoDelayBPM", 0.25f);
    EXPECT_FLOAT_EQ (processor.getParameterPlainValue ("parEchoDelayBPM"), 0.25f);
    EXPECT_EQ (processor.getParameterPlainValue ("parNothing"), -1.0f);
    // A normalised 0.5 on parCategory reads back as the plain value 5.
    parameterOf (processor, "parCategory").setValueNotifyingHost (0.5f);
    EXPECT_FLOAT_EQ (processor.getParameterPlainValue ("parCategory"), 5.0f);
}

TEST (Routing, ToggleAnimateFlipsTheParameterAndTellsTheHost)
{
    TarnwickAudioProcessor processor;
    HostRecorder host;
    processor.addListener (&host);

    // On a fresh processor the first toggle turns animation off, so the parameter starts on.
    EXPECT_FALSE (processor.toggleAnimate());
    EXPECT_FALSE (processor.animateDisplay);
    EXPECT_FLOAT_EQ (plain (processor, "parAnimate"), 0.0f);
    EXPECT_TRUE (processor.toggleAnimate());
    EXPECT_TRUE (processor.animateDisplay);
    EXPECT_FLOAT_EQ (plain (processor, "parAnimate"), 1.0f);

    processor.removeListener (&host);
    // Each toggle must notify the host once, both times for parameter index 19.
    EXPECT_EQ (host.changed, (std::vector<int> { 19, 19 }));
}
