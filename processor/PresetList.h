#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The factory programs: the embedded preset document, sorted by category and name, its children numbered as
// programs 0 to 63. Names may be changed in memory; the host's thread and the editor reach them under a lock.
class PresetList
{
public:
    PresetList();

    // Parses, sorts and numbers the embedded factory preset document.
    void loadFactoryPresets();
    // The same for any preset document text; a text that does not parse leaves an empty list.
    void loadPresets (const juce::String& documentText);

    juce::String getProgramName (int index) const;
    void setProgramName (int index, const juce::String& name);
    // The program's "parCategory" (0 when absent), or -1 when no program has that index.
    double getPresetCategory (int index) const;
    // A copy of the program's element, safe to apply while another thread renames programs; none for no program.
    std::unique_ptr<juce::XmlElement> copyOfPreset (int index) const;

    std::unique_ptr<juce::XmlElement> presetXml;
    int numPresets = 64;

private:
    juce::XmlElement* presetAt (int index) const;

    mutable juce::CriticalSection lock;
};

// Orders preset elements by category, then by name (case-sensitive).
struct PresetComparator
{
    static int compareElements (const juce::XmlElement* first, const juce::XmlElement* second);
};
