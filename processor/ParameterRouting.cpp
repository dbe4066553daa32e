#include "processor/ParameterIds.h"
#include "processor/TarnwickAudioProcessor.h"

#include <cmath>

namespace
{
// A NaN compares false and so counts as off.
bool isOn (float value) { return value >= 0.5f; }
} // namespace

void TarnwickAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Routing to the engine follows with the engine.
    if (parameterID == ParameterIds::animate)
        animateDisplay = isOn (newValue);
}

float TarnwickAudioProcessor::getPlainValueAndLabel (const juce::String& parameterID, juce::String& label)
{
    auto* parameter = parameters.getParameter (parameterID);
    if (parameter == nullptr)
        return -1.0f;

    label = parameter->getLabel();
    return parameters.getRawParameterValue (parameterID)->load();
}

float TarnwickAudioProcessor::getParameterPlainValue (const juce::String& parameterID)
{
    auto* parameter = parameters.getParameter (parameterID);
    if (parameter == nullptr)
        return -1.0f;

    const auto range = parameter->getNormalisableRange();
    return range.convertFrom0to1 (parameter->getValue());
}

bool TarnwickAudioProcessor::toggleAnimate()
{
    auto* parameter = parameters.getParameter (ParameterIds::animate);
    const float toggled = 1.0f - parameter->getValue();
    parameter->setValueNotifyingHost (toggled);
    animateDisplay = isOn (toggled);
    return animateDisplay;
}
