#include "editor/TarnwickAudioProcessorEditor.h"
#include "processor/ParameterIds.h"
#include "processor/StateBlock.h"
#include "processor/StateValues.h"
#include "processor/TarnwickAudioProcessor.h"

#include <cstring>

namespace
{
// Sets the parameter from its stored value and tells the host. A parameter the element does not name is reported
// with its value as it stands: setting it again would pass it through its range's conversions and let it drift.
void setFromStoredValue (juce::RangedAudioParameter& parameter, std::optional<float> stored)
{
    if (stored.has_value())
        parameter.setValueNotifyingHost (*stored);
    else
        parameter.sendValueChangedMessageToListeners (parameter.getValue());
}

std::optional<float> storedValueOf (const StateValues& values, const char* id)
{
    for (size_t i = 0; i < ParameterIds::inOrder.size(); ++i)
        if (std::strcmp (ParameterIds::inOrder[i], id) == 0)
            return values.parameters[i];
    return {};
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

    const auto values = readStateValues (*xml);
    uiHeight = values.uiHeight;
    currentProgram = values.currentProgram;
    programName = values.programName;
    changeProgramName (currentProgram, programName);

    for (size_t i = 0; i < ParameterIds::inOrder.size(); ++i)
        setFromStoredValue (*parameters.getParameter (ParameterIds::inOrder[i]), values.parameters[i]);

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
    const auto xml = parseStateBlock (data, sizeInBytes);
    if (xml == nullptr)
        return;

    // The dry switch and the display switch go first, as the element's own order would apply them last.
    const auto values = readStateValues (*xml);
    for (const auto* id : { ParameterIds::dryToggle, ParameterIds::animate })
        setFromStoredValue (*parameters.getParameter (id), storedValueOf (values, id));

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
        editor->setSizeForHeight (height);
}

void TarnwickAudioProcessor::EditorResizer::handleAsyncUpdate() { processor.setActiveEditorHeight (height); }
