#include "processor/StateValues.h"

#include "processor/StateNumbers.h"

namespace
{
// A value out of range (or NaN) is held within 0..1, as the parameters take no other.
float readNormalised (const juce::String& text)
{
    const double value = readStateNumber (text);
    if (! (value > 0.0))
        return 0.0f;
    return value < 1.0 ? float (value) : 1.0f;
}
} // namespace

StateValues readStateValues (const juce::XmlElement& xml)
{
    StateValues values;
    values.uiHeight = readStateInteger (xml.getStringAttribute ("uiHeight"));
    values.currentProgram = readStateInteger (xml.getStringAttribute ("currentProgram"));
    values.programName = xml.getStringAttribute ("programName");

    for (size_t i = 0; i < ParameterIds::inOrder.size(); ++i)
        if (xml.hasAttribute (ParameterIds::inOrder[i]))
            values.parameters[i] = readNormalised (xml.getStringAttribute (ParameterIds::inOrder[i]));

    return values;
}
