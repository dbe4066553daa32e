/*
 * Checks the processor's parameter layout as a host sees it, and the conversion functions behind
 * its ranges. The first test walks the host parameter list against a fixed table of ids, names,
 * labels and normalised defaults, and also against ParameterIds::inOrder. The other processor
 * tests turn normalised values into plain ones through each parameter's own range. The conversion
 * tests call the free beat and decibel functions directly, with a 0 to 30 step range and a -100 to
 * 0 dB range. Each test builds its own processor, so no state carries between tests.
 */
#include "processor/ParameterConversions.h"
#include "processor/ParameterIds.h"
#include "processor/TarnwickAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
// One row per host parameter, holding the exact id, display name and unit label, plus the default
// as a 0..1 value.
struct ParameterRow
{
    const char* id;
    const char* name;
    const char* label;
    // This value is compared within 1e-6, so table values need about six significant places.
    float defaultNormalised;
};

// What a host sees, in host order.
const ParameterRow hostTable[] = {
    { "parHighCut", "High Cut", "Hz", 0.95226f },
    { "parDecay", "Decay", "s", 0.357827f },
    { "parEchoDelay", "Echo delay", "ms", 0.017321f },
    { "parEchoDelayBPM", "Echo delay", " B", 0.5f },
    { "parEchoFeedback", "Echo feedback", "%", 0.125376f },
    { "parEchoBounce", "Echo Bounce", "BOOL", 0.5f },
    { "parMono", "Mono toggle", "BOOL", 0.5f },
    { "parLRCross", "L&R Cross Over", "BOOL", 0.0f },
    { "parEchoGain", "Echo gain", "dB", 0.0f },
    { "parLowCut", "Low cut", "Hz", 0.0f },
    { "parSpread", "Spread", "", 0.5f },
    { "parPitch", "Pitch", "", 0.5f },
    { "parTarnDelay", "Input Delay", "ms", 0.001f },
    { "parLowDamp", "Low Freq Cut", "", 0.5f },
    { "parHighDamp", "High Freq Cut", "", 0.25f },
    { "parDry", "Dry mix", "dB", 1.0f },
    { "parWet", "Wet mix", "dB", 1.0f },
    { "parDryToggle", "Using Dry", "BOOL", 1.0f },
    { "parBeats", "BPM delay", "BOOL", 0.0f },
    { "parAnimate", "Animate Display", "", 1.0f },
    { "parCategory", "Reverb category", "", 0.0f },
};

// Looks a parameter up by id in the processor's parameter tree, and reports the id in a non-fatal
// failure when the lookup returns null.
juce::RangedAudioParameter& parameterOf (TarnwickAudioProcessor& processor, const char* id)
{
    auto* parameter = processor.parameters.getParameter (id);
    EXPECT_NE (parameter, nullptr) << id;
    return *parameter;
}
} // namespace

TEST (ParameterLayout, HostSeesTheTwentyOneParametersInOrder)
{
    TarnwickAudioProcessor processor;
    const auto& hostParameters = processor.getParameters();
    // The assert stops the test before the loop indexes past a shorter list.
    ASSERT_EQ (hostParameters.size(), 21);

    for (int i = 0; i < 21; ++i)
    {
        const auto& row = hostTable[i];
        // getParameters yields base-class pointers, so the cast is needed to reach getParameterID
        // and the range.
        const auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (hostParameters[i]);
        ASSERT_NE (parameter, nullptr);
        SCOPED_TRACE (row.id);
        EXPECT_EQ (parameter->getParameterID(), row.id);
        // The host order and ParameterIds::inOrder must agree index for index.
        EXPECT_EQ (juce::String (ParameterIds::inOrder[size_t (i)]), row.id);
        // A length of 100 is enough to compare whole names without truncation.
        EXPECT_EQ (parameter->getName (100), row.name);
        EXPECT_EQ (parameter->getLabel(), row.label);
        EXPECT_NEAR (parameter->getDefaultValue(), row.defaultNormalised, 1.0e-6f);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_EQ (parameter->getVersionHint(), 0);
    }
}

TEST (ParameterLayout, PlainDefaultsAndKinds)
{
    TarnwickAudioProcessor processor;
    // Maps the stored normalised default back through the parameter's own range, so each line
    // checks range and default together; for example parEchoFeedback's 0.125376 gives 50 %.
    auto plainDefault = [&] (const char* id) {
        auto& parameter = parameterOf (processor, id);
        return parameter.convertFrom0to1 (parameter.getDefaultValue());
    };
    EXPECT_FLOAT_EQ (plainDefault ("parHighCut"), 20000.0f);
    EXPECT_FLOAT_EQ (plainDefault ("parDecay"), 4.0f);
    EXPECT_FLOAT_EQ (plainDefault ("parEchoDelay"), 1.0f);
    EXPECT_FLOAT_EQ (plainDefault ("parEchoDelayBPM"), 1.0f);
    EXPECT_FLOAT_EQ (plainDefault ("parEchoFeedback"), 50.0f);
    EXPECT_FLOAT_EQ (plainDefault ("parEchoGain"), -100.0f);
    EXPECT_FLOAT_EQ (plainDefault ("parTarnDelay"), 1.0f); // 0.5 ms snapped to the 1 ms interval
    EXPECT_FLOAT_EQ (plainDefault ("parDry"), 0.0f);
    EXPECT_FLOAT_EQ (plainDefault ("parWet"), 0.0f);

    // Only these two ids are checked as bool parameters; a "BOOL" label in the table does not
    // imply the type.
    EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (&parameterOf (processor, "parBeats")), nullptr);
    EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (&parameterOf (processor, "parAnimate")), nullptr);
    auto* category = dynamic_cast<juce::AudioParameterInt*> (&parameterOf (processor, "parCategory"));
    ASSERT_NE (category, nullptr);
    EXPECT_EQ (category->getRange(), juce::Range<int> (0, 10));
    // Feedback tops out just below 100 %.
    EXPECT_FLOAT_EQ (parameterOf (processor, "parEchoFeedback").getNormalisableRange().end, 99.9f);
}

TEST (ParameterConversions, BeatsFollowTheStepTable)
{
    // The rows trace the 0..30 step table. 0 gives 0.09375, 1/30 gives 0.1, 14/30 gives 0.75, 0.5
    // gives 1 beat and 16/30 gives 2. Because 0.9999 still gives 15, the 16-beat top step is
    // reached only at exactly 1.
    const struct { float proportion, beats; } rows[] = {
        { 0.0f, 0.09375f }, { 0.5f, 1.0f }, { 0.5333334f, 2.0f }, { 0.9999f, 15.0f }, { 1.0f, 16.0f },
        { 1.0f / 30.0f, 0.1f }, { 14.0f / 30.0f, 0.75f },
    };
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ (beatsFromProportion (0.0f, 30.0f, row.proportion), row.beats) << row.proportion;

    // Going the other way, 3 beats lands on 17/30 and 0.25 beats on 10/30; the final line checks
    // that the two directions undo each other.
    EXPECT_NEAR (beatsToProportion (0.0f, 30.0f, 1.0f), 0.5f, 1.0e-7f);
    EXPECT_NEAR (beatsToProportion (0.0f, 30.0f, 3.0f), 0.5666667f, 1.0e-7f);
    EXPECT_NEAR (beatsToProportion (0.0f, 30.0f, 0.25f), 0.3333333f, 1.0e-7f);
    EXPECT_NEAR (beatsToProportion (0.0f, 30.0f, 16.0f), 1.0f, 1.0e-7f);
    EXPECT_FLOAT_EQ (beatsFromProportion (0.0f, 30.0f, beatsToProportion (0.0f, 30.0f, 0.25f)), 0.25f);
}

TEST (ParameterConversions, DecibelsOverAmplitudeAndRootAmplitude)
{
    // The proportion is read as an amplitude and turned into 20·log10 decibels, held at the floor.
    // So 0.5 gives -6.02 dB, and 1e-6 (-120 dB) stays at -100.
    EXPECT_FLOAT_EQ (decibelsFromAmplitude (-100.0f, 0.0f, 0.0f), -100.0f);
    EXPECT_FLOAT_EQ (decibelsFromAmplitude (-100.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_NEAR (decibelsFromAmplitude (-100.0f, 0.0f, 0.5f), -6.0206f, 1.0e-3f);
    EXPECT_FLOAT_EQ (decibelsFromAmplitude (-100.0f, 0.0f, 1.0e-6f), -100.0f); // -120 dB held at the floor
    EXPECT_FLOAT_EQ (decibelsToAmplitude (-100.0f, 0.0f, -100.0f), 0.0f);
    EXPECT_FLOAT_EQ (decibelsToAmplitude (-100.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_NEAR (decibelsToAmplitude (-100.0f, 0.0f, -6.0f), 0.501187f, 1.0e-6f);
    EXPECT_NEAR (decibelsToAmplitude (-100.0f, 0.0f, -40.0f), 0.01f, 1.0e-7f);

    // The proportion is read as the square root of the amplitude. So 0.5 means amplitude 0.25,
    // which is -12.04 dB, and -20 dB (amplitude 0.1) maps back to 0.316228. Both ends still map
    // exactly to 0 and 1.
    EXPECT_NEAR (decibelsFromRootAmplitude (-100.0f, 0.0f, 0.5f), -12.0412f, 1.0e-3f);
    EXPECT_FLOAT_EQ (decibelsFromRootAmplitude (-100.0f, 0.0f, 0.0f), -100.0f);
    EXPECT_NEAR (decibelsToRootAmplitude (-100.0f, 0.0f, -12.04f), 0.5f, 1.0e-4f);
    EXPECT_NEAR (decibelsToRootAmplitude (-100.0f, 0.0f, -20.0f), 0.316228f, 1.0e-6f);
    EXPECT_FLOAT_EQ (decibelsToRootAmplitude (-100.0f, 0.0f, -100.0f), 0.0f);
    EXPECT_FLOAT_EQ (decibelsToRootAmplitude (-100.0f, 0.0f, 0.0f), 1.0f);
}

TEST (ParameterConversions, RangesOfTheHostParameters)
{
    TarnwickAudioProcessor processor;
    // Converts a normalised value to plain units through each parameter's own range.
    auto plainAt = [&] (const char* id, float normalised) {
        return parameterOf (processor, id).convertFrom0to1 (normalised);
    };
    EXPECT_NEAR (plainAt ("parPitch", 0.25f), -0.25f, 1.0e-6f); // skew about the middle
    EXPECT_NEAR (plainAt ("parPitch", 0.75f), 0.25f, 1.0e-6f);
    EXPECT_FLOAT_EQ (plainAt ("parPitch", 0.5f), 0.0f);
    // The beat-delay parameter follows the same step table, with 16/30 giving 2 beats.
    EXPECT_FLOAT_EQ (plainAt ("parEchoDelayBPM", 0.5333334f), 2.0f);
    // Dry uses the amplitude curve, while Wet and Echo gain use the root-amplitude curve, so the
    // same 0.5 gives -6.02 dB and -12.04 dB respectively.
    EXPECT_NEAR (plainAt ("parDry", 0.5f), -6.0206f, 1.0e-3f);
    EXPECT_NEAR (plainAt ("parWet", 0.5f), -12.0412f, 1.0e-3f);
    EXPECT_NEAR (plainAt ("parEchoGain", 0.5f), -12.0412f, 1.0e-3f);
    EXPECT_FLOAT_EQ (parameterOf (processor, "parWet").convertTo0to1 (-100.0f), 0.0f);
}
