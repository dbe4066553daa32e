#include "processor/PresetList.h"

#include <BinaryData.h>

#include <cmath>

PresetList::PresetList() : presetXml (std::make_unique<juce::XmlElement> ("presets"))
{
    loadFactoryPresets();
}

void PresetList::loadFactoryPresets()
{
    // The resource is followed by a zero byte, so it reads as a terminated string.
    loadPresets (juce::String::fromUTF8 (BinaryData::Presets_xml));
}

void PresetList::loadPresets (const juce::String& documentText)
{
    auto parsed = juce::parseXML (documentText);
    if (parsed == nullptr)
        parsed = std::make_unique<juce::XmlElement> ("presets");

    PresetComparator comparator;
    parsed->sortChildElements (comparator, false);

    for (int i = 0; i < numPresets; ++i)
        if (auto* preset = parsed->getChildElement (i))
        {
            preset->setAttribute ("currentProgram", i);
            if (preset->getStringAttribute ("parBeats").isEmpty())
                preset->setAttribute ("parBeats", "0.0");
        }

    const juce::ScopedLock hold (lock);
    presetXml = std::move (parsed);
}

// A negative index selects the first program; past the list there is none. Called with the lock held.
juce::XmlElement* PresetList::presetAt (int index) const
{
    return index < numPresets ? presetXml->getChildElement (juce::jmax (0, index)) : nullptr;
}

juce::String PresetList::getProgramName (int index) const
{
    const juce::ScopedLock hold (lock);
    if (auto* preset = presetAt (index))
        return preset->getStringAttribute ("programName");
    return {};
}

void PresetList::setProgramName (int index, const juce::String& name)
{
    const juce::ScopedLock hold (lock);
    if (auto* preset = presetAt (index))
        preset->setAttribute ("programName", name);
}

double PresetList::getPresetCategory (int index) const
{
    const juce::ScopedLock hold (lock);
    if (auto* preset = presetAt (index))
        return preset->getDoubleAttribute ("parCategory");
    return -1.0;
}

std::unique_ptr<juce::XmlElement> PresetList::copyOfPreset (int index) const
{
    const juce::ScopedLock hold (lock);
    if (auto* preset = presetAt (index))
        return std::make_unique<juce::XmlElement> (*preset);
    return nullptr;
}

int PresetComparator::compareElements (const juce::XmlElement* first, const juce::XmlElement* second)
{
    // Categories closer than 0.01 count as equal. The difference is bounded before it is truncated, so that a
    // stray category value cannot overflow the integer.
    const double difference =
        (first->getDoubleAttribute ("parCategory") - second->getDoubleAttribute ("parCategory")) * 100.0;
    if (std::isfinite (difference) && std::abs (difference) >= 1.0)
        return int (juce::jlimit (-1.0e9, 1.0e9, difference));

    return first->getStringAttribute ("programName").compare (second->getStringAttribute ("programName"));
}
