#include "editor/TarnwickAudioProcessorEditor.h"
#include "processor/ParameterIds.h"
#include "processor/StateBlock.h"
#include "processor/TarnwickAudioProcessor.h"

#include <limits>

namespace
{
// An integer attribute, 0 when absent; a value beyond the int range is held at its end instead of overflowing.
int readIntAttribute (const juce::XmlElement& xml, const char* name)
{
    const auto text = xml.getStringAttribute (name);
    const double value = text.getDoubleValue();
    if (value >= double (std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double (std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return text.getIntValue();
}

// A stored normalised value, held within 0..1; text that is no number (or NaN) reads as 0.
float readNormalisedAttribute (const juce::XmlElement& xml, const char* name)
{
    const double value = xml.getDoubleAttribute (name);
    if (! (value > 0.0))
        return 0.0f;
    return value < 1.0 ? float (value) : 1.0f;
}

// Sets the parameter from its attribute and tells the host. A parameter the element does not name is reported
// with its value as it stands: setting it again would pass it through its range's conversions and let it drift.
void setFromAttribute (juce::RangedAudioParameter& parameter, const juce::XmlElement& xml, const char* name)
{
    if (xml.hasAttribute (name))
        parameter.setValueNotifyingHost (readNormalisedAttribute (xml, name));
    else
        parameter.sendValueChangedMessageToListeners (parameter.getValue());
}
} // namespace

void TarnwickAudioProcessor::writeStateToXml (juce::XmlElement& xml)
{
    xml.setTagName (stateTypeName);
    xml.setAttribute ("uiHeight", uiHeight.load());
    xml.setAttribute ("animateDisplay", animateDisplay ? 1 : 0);
    xml.setAttribute ("currentProgram", currentProgram.load());
    xml.setAttribute ("programName", programName.get());

    for (const auto* id : ParameterIds::inOrder)
        xml.setAttribute (id, double (parameters.getParameter (id)->getValue()));
}

void TarnwickAudioProcessor::loadProgramFromXml (const juce::XmlElement* xml)
{
    if (xml == nullptr || xml->getNumAttributes() == 0)
        return;

    uiHeight = readIntAttribute (*xml, "uiHeight");
    currentProgram = readIntAttribute (*xml, "currentProgram");
    programName = xml->getStringAttribute ("programName");
    changeProgramName (currentProgram, programName);

    for (const auto* id : ParameterIds::inOrder)
        setFromAttribute (*parameters.getParameter (id), *xml, id);

    needsUiRefresh = true;
}

void TarnwickAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement xml (stateTypeName);
    writeStateToXml (xml);
    copyXmlToBinary (xml, destData);
    needsUiRefresh = true;
}

void TarnwickAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! isSafeStateBlock (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr)
        return;

    // The dry switch and the display switch go first, as the element's own order would apply them last.
    setFromAttribute (*parameters.getParameter (ParameterIds::dryToggle), *xml, ParameterIds::dryToggle);
    setFromAttribute (*parameters.getParameter (ParameterIds::animate), *xml, ParameterIds::animate);

    loadProgramFromXml (xml.get());

    resizeOpenEditor (uiHeight);
}

// A height of 0 means none was stored: the editor's opening height. A stored height is held within the editor's
// own limits, so a hostile state cannot ask for a window of billions of pixels.
void TarnwickAudioProcessor::resizeOpenEditor (int storedHeight)
{
    const int height = storedHeight == 0 ? defaultEditorHeight
                                         : juce::jlimit (minimumEditorHeight, maximumEditorHeight, storedHeight);

    // Hosts restore state on threads of their choosing; the editor is only touched on the message thread.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        setActiveEditorHeight (height);
        return;
    }

    editorResizer.height = height;
    editorResizer.triggerAsyncUpdate();
}

void TarnwickAudioProcessor::setActiveEditorHeight (int height)
{
    if (auto* editor = dynamic_cast<TarnwickAudioProcessorEditor*> (getActiveEditor()))
        editor->setSize (int (float (height) * editor->aspectRatio), height);
}

void TarnwickAudioProcessor::EditorResizer::handleAsyncUpdate() { processor.setActiveEditorHeight (height); }
