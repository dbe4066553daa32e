#include "processor/PresetList.h"
#include "processor/TarnwickAudioProcessor.h"

int TarnwickAudioProcessor::getNumPrograms() { return presetList->numPresets; }

int TarnwickAudioProcessor::getCurrentProgram() { return currentProgram; }

// An index past the list selects no program and only changes the number; a negative one selects program 0.
void TarnwickAudioProcessor::setCurrentProgram (int index)
{
    if (index == currentProgram)
        return;

    currentProgram = index;
    // A copy, so that a rename on another thread cannot change the element while it is applied.
    const auto preset = presetList->copyOfPreset (index);
    loadProgramFromXml (preset.get());
}

const juce::String TarnwickAudioProcessor::getProgramName (int index) { return presetList->getProgramName (index); }

void TarnwickAudioProcessor::changeProgramName (int index, const juce::String& newName)
{
    programName = newName;
    presetList->setProgramName (index, newName);
}
