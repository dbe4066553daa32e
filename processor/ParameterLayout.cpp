/*
 * Builds the processor's parameters, each with its range and default. The processor listens to all
 * of them but the category, so their changes reach parameterChanged. Custom ranges take the
 * conversion pairs of ParameterConversions.h.
 */
#include "processor/ParameterConversions.h"
#include "processor/ParameterIds.h"
#include "processor/TarnwickAudioProcessor.h"

namespace
{
using Range = juce::NormalisableRange<float>;

// Uses the range constructor that takes remap functions, so a custom range reads as start, end and
// its pair of conversions.
Range customRange (float start, float end, Range::ValueRemapFunction fromProportion,
                   Range::ValueRemapFunction toProportion)
{
    return Range (start, end, std::move (fromProportion), std::move (toProportion));
}
} // namespace

void TarnwickAudioProcessor::addFloatParameterWithLabel (const juce::String& parameterID, const juce::String& name,
                                                         juce::NormalisableRange<float> range, float defaultValue,
                                                         const juce::String& label)
{
    parameters.createAndAddParameter (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { parameterID, 0 }, name, range, defaultValue,
        juce::AudioParameterFloatAttributes().withLabel (label)));
    parameters.addParameterListener (parameterID, this);
}

void TarnwickAudioProcessor::addFloatParameter (const juce::String& parameterID, const juce::String& name,
                                                juce::NormalisableRange<float> range, float defaultValue)
{
    parameters.createAndAddParameter (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { parameterID, 0 }, name, range, defaultValue));
    parameters.addParameterListener (parameterID, this);
}

// The order here is the host's parameter order and the attribute order of the state element.
void TarnwickAudioProcessor::createParameters()
{
    namespace id = ParameterIds;
    // A plain linear 0 to 1 range, used by the switches labelled BOOL, which parameterChanged
    // reads as on from 0.5.
    const auto switchRange = Range (0.0f, 1.0f, 0.0f, 1.0f);
    // Shared by echo gain and wet: −100 to 0 dB over the square root of the amplitude.
    const auto levelRange = customRange (-100.0f, 0.0f, decibelsFromRootAmplitude, decibelsToRootAmplitude);

    // Ranges take start, end, interval and skew; a skew below 1, such as 0.35 here, gives more of
    // the control to low frequencies.
    addFloatParameterWithLabel (id::highCut, "High Cut", Range (0.0f, 23000.0f, 1.0f, 0.35f), 20000.0f, "Hz");
    addFloatParameterWithLabel (id::decay, "Decay", Range (0.1f, 120.0f, 0.0f, 0.3f), 4.0f, "s");
    addFloatParameterWithLabel (id::echoDelay, "Echo delay", Range (0.1f, 3000.0f, 0.0f, 0.5f), 1.0f, "ms");
    // The conversions use only the end of 30, whose half gives 15 steps each way, so the range
    // runs from 0.09375 to 16 beats.
    addFloatParameterWithLabel (id::echoDelayBeats, "Echo delay",
                                customRange (0.0f, 30.0f, beatsFromProportion, beatsToProportion), 1.0f, " B");
    // A skew of 3 gives more of the control to high feedback percentages.
    addFloatParameterWithLabel (id::echoFeedback, "Echo feedback", Range (0.0f, 99.9f, 0.0f, 3.0f), 50.0f, "%");
    addFloatParameterWithLabel (id::echoBounce, "Echo Bounce", switchRange, 0.5f, "BOOL");
    addFloatParameterWithLabel (id::mono, "Mono toggle", switchRange, 0.5f, "BOOL");
    addFloatParameterWithLabel (id::lrCross, "L&R Cross Over", switchRange, 0.0f, "BOOL");
    addFloatParameterWithLabel (id::echoGain, "Echo gain", levelRange, -100.0f, "dB");
    addFloatParameterWithLabel (id::lowCut, "Low cut", Range (0.0f, 23000.0f, 1.0f, 0.35f), 0.0f, "Hz");
    addFloatParameter (id::spread, "Spread", Range (0.0f, 1.0f, 0.0f, 1.0f), 0.5f);
    // The final true makes the skew symmetric about the centre, 0, so fine steps sit near 0 on
    // both sides.
    addFloatParameter (id::pitch, "Pitch", Range (-1.0f, 1.0f, 0.0f, 0.5f, true), 0.0f);
    addFloatParameterWithLabel (id::inputDelay, "Input Delay", Range (0.0f, 1000.0f, 1.0f, 1.0f), 0.5f, "ms");
    addFloatParameter (id::lowDamp, "Low Freq Cut", Range (0.0f, 1.0f, 0.0f, 1.0f), 0.5f);
    addFloatParameter (id::highDamp, "High Freq Cut", Range (0.0f, 1.0f, 0.0f, 2.0f), 0.5f);
    addFloatParameterWithLabel (id::dry, "Dry mix",
                                customRange (-100.0f, 0.0f, decibelsFromAmplitude, decibelsToAmplitude), 0.0f, "dB");
    addFloatParameterWithLabel (id::wet, "Wet mix", levelRange, 0.0f, "dB");
    addFloatParameterWithLabel (id::dryToggle, "Using Dry", switchRange, 1.0f, "BOOL");

    // Booleans take no range; with beats off by default, the echo length follows the millisecond
    // parameter.
    parameters.createAndAddParameter (std::make_unique<juce::AudioParameterBool> (
        juce::ParameterID { id::beats, 0 }, "BPM delay", false, juce::AudioParameterBoolAttributes().withLabel ("BOOL")));
    parameters.addParameterListener (id::beats, this);

    parameters.createAndAddParameter (
        std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id::animate, 0 }, "Animate Display", true));
    parameters.addParameterListener (id::animate, this);

    // Only the editor's category box reads the category; no processing listens to it.
    parameters.createAndAddParameter (
        std::make_unique<juce::AudioParameterInt> (juce::ParameterID { id::category, 0 }, "Reverb category", 0, 10, 0));
}
