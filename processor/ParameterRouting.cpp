/*
 * Routes parameter changes to the engine and reads values back. parameterChanged converts each
 * value to the engine's unit. The beats switch decides whether the echo length follows the
 * millisecond or the beat parameter, so a change to the other one is ignored.
 */
#include "engine/ReverbEngine.h"
#include "processor/ParameterConversions.h"
#include "processor/ParameterIds.h"
#include "processor/TarnwickAudioProcessor.h"

namespace
{
// A NaN compares false and so counts as off.
bool isOn (float value) { return value >= 0.5f; }
} // namespace

void TarnwickAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    namespace id = ParameterIds;
    // x is the value in the parameter's own unit, and the branches convert where needed: feedback
    // percent × 0.01 (50 gives 0.5), levels through linearGainFromDecibels (−100 dB gives 0), and
    // switches through isOn.
    const double x = newValue;
    // Reads the stored switch at call time, so each echo length change applies only in the mode in
    // force.
    const auto beatsOn = [this] { return parameters.getRawParameterValue (ParameterIds::beats)->load() >= 0.5f; };

    if (parameterID == id::beats)
    {
        // Switching mode applies the other parameter's current value at once.
        if (isOn (newValue))
            engine->setEchoDelayBeats (double (getParameterPlainValue (id::echoDelayBeats)));
        else
            engine->setEchoDelayMs (double (getParameterPlainValue (id::echoDelay)));
    }
    else if (parameterID == id::highCut)        engine->setHighCut (x);
    else if (parameterID == id::lowDamp)        engine->setLowDamping (x);
    else if (parameterID == id::highDamp)       engine->setHighDamping (x);
    else if (parameterID == id::decay)          engine->setDecay (x);
    else if (parameterID == id::echoDelay)      { if (! beatsOn()) engine->setEchoDelayMs (x); }
    else if (parameterID == id::echoDelayBeats) { if (beatsOn()) engine->setEchoDelayBeats (x); }
    else if (parameterID == id::echoFeedback)   engine->setEchoFeedback (x * 0.01);
    else if (parameterID == id::echoGain)       engine->setEchoGain (linearGainFromDecibels (newValue));
    else if (parameterID == id::inputDelay)     engine->setInputDelay (x);
    else if (parameterID == id::lowCut)         engine->setLowCut (x);
    else if (parameterID == id::spread)         engine->setSpread (x);
    else if (parameterID == id::echoBounce)     engine->setEchoBounce (x);
    else if (parameterID == id::lrCross)        engine->setLRCross (isOn (newValue));
    else if (parameterID == id::dry)            engine->setDryGain (linearGainFromDecibels (newValue));
    else if (parameterID == id::wet)            engine->setWetGain (linearGainFromDecibels (newValue));
    else if (parameterID == id::dryToggle)      engine->dryEnabled = isOn (newValue);
    else if (parameterID == id::animate)        animateDisplay = isOn (newValue);
    else if (parameterID == id::pitch)          engine->setPitch (x);
    else if (parameterID == id::mono)           engine->setMono (isOn (newValue));
}

float TarnwickAudioProcessor::getPlainValueAndLabel (const juce::String& parameterID, juce::String& label)
{
    auto* parameter = parameters.getParameter (parameterID);
    if (parameter == nullptr)
        return -1.0f;

    label = parameter->getLabel();
    // The stored value is already plain; the result is −1, with the label untouched, when the ID
    // is unknown.
    return parameters.getRawParameterValue (parameterID)->load();
}

float TarnwickAudioProcessor::getParameterPlainValue (const juce::String& parameterID)
{
    auto* parameter = parameters.getParameter (parameterID);
    if (parameter == nullptr)
        return -1.0f;

    const auto range = parameter->getNormalisableRange();
    // Denormalises through the range, which runs a custom range's conversion; for example, a beat
    // proportion of 0.5 gives 1 beat.
    return range.convertFrom0to1 (parameter->getValue());
}

bool TarnwickAudioProcessor::toggleAnimate()
{
    auto* parameter = parameters.getParameter (ParameterIds::animate);
    // A switch's normalised value is 0 or 1, so 1 − value flips it.
    const float toggled = 1.0f - parameter->getValue();
    parameter->setValueNotifyingHost (toggled);
    animateDisplay = isOn (toggled);
    return animateDisplay;
}
