#pragma once

// What the host test and the plug-in benchmark share: the built deliverables as a host finds them, the host's
// message loop, and the plug-in's own state element inside the block a host stores.

#include "tests/support/MessageLoop.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>

using MessageLoop::runMessagesFor;
using MessageLoop::runMessagesUntil;

struct Deliverable
{
    const char* label;
    const char* path;
    const char* version; // as this format's host shows the version number 0x40101
    std::function<std::unique_ptr<juce::AudioPluginFormat>()> makeFormat;
};

inline std::ostream& operator<< (std::ostream& os, const Deliverable& d) { return os << d.label; }

// The plug-in a built deliverable holds, as a host's scan finds it; false unless the file holds exactly one.
inline bool findThePlugin (juce::AudioPluginFormat& format, const char* path, juce::PluginDescription& description)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, path);
    if (found.size() != 1)
        return false;
    description = *found[0];
    return true;
}

inline const Deliverable deliverables[] = {
    { "VST3", TARNWICK_VST3_PATH, "4.1.1", [] { return std::make_unique<juce::VST3PluginFormat>(); } },
    { "VST2", TARNWICK_VST2_PATH, "4.1.1.0", [] { return std::make_unique<juce::VSTPluginFormat>(); } },
};

// The plug-in component's state inside the block a VST3 host stores: the host's own XML holds it as Base64 in its
// "IComponent" element. False when the XML has no such element.
inline bool vst3ComponentStateIn (const juce::XmlElement& hostXml, juce::MemoryBlock& state)
{
    auto* component = hostXml.getChildByName ("IComponent");
    if (component == nullptr)
        return false;
    state.reset();
    return state.fromBase64Encoding (component->getAllSubText());
}

// The plug-in's own state element, found inside the block the host stores: a VST3 host wraps it in its own XML as
// Base64, a VST2 host in a program chunk.
inline std::unique_ptr<juce::XmlElement> stateElementOf (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock block;
    instance.getStateInformation (block);
    if (auto hostXml = juce::AudioProcessor::getXmlFromBinary (block.getData(), int (block.getSize())))
        vst3ComponentStateIn (*hostXml, block);

    const auto* bytes = static_cast<const char*> (block.getData());
    for (size_t i = 0; i + 8 < block.getSize(); ++i)
        if (std::memcmp (bytes + i, "VC2!", 4) == 0)
            return juce::AudioProcessor::getXmlFromBinary (bytes + i, int (block.getSize() - i));
    return nullptr;
}
