#pragma once

// The block a VST3 host stores, taken apart and put together again, and the damaged trailers that the host test
// restores and the plug-in benchmark times. The host's own XML holds the component's state as Base64; that state
// is the plug-in's own block followed by the client's trailer: eight zero bytes, the private data (a value tree
// holding the bypass value), the private data's size as a little-endian 64-bit integer, and a marker.

#include "tests/host/HostedDeliverables.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>

struct Vst3StateBlock
{
    static constexpr const char* marker = "JUCEPrivateData";

    std::unique_ptr<juce::XmlElement> hostXml;
    juce::MemoryBlock pluginState; // the plug-in's own block
    juce::MemoryBlock privateData; // the client's value tree

    // The state the instance gives its host now; empty parts when it is not of the form above.
    static Vst3StateBlock of (juce::AudioPluginInstance& instance)
    {
        Vst3StateBlock block;
        juce::MemoryBlock saved;
        instance.getStateInformation (saved);
        block.hostXml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), int (saved.getSize()));
        juce::MemoryBlock state;
        if (block.hostXml == nullptr || ! vst3ComponentStateIn (*block.hostXml, state))
            return block;

        const auto markerSize = std::strlen (marker);
        if (state.getSize() < markerSize + 16
            || std::memcmp (state.begin() + state.getSize() - markerSize, marker, markerSize) != 0)
            return block;

        const auto sizeOffset = state.getSize() - markerSize - sizeof (juce::uint64);
        juce::uint64 privateSize = 0;
        std::memcpy (&privateSize, state.begin() + sizeOffset, sizeof (privateSize));
        privateSize = juce::ByteOrder::swapIfBigEndian (privateSize);
        if (privateSize + sizeof (juce::uint64) > sizeOffset)
            return block;

        const auto pluginSize = sizeOffset - size_t (privateSize) - sizeof (juce::uint64);
        block.pluginState.append (state.begin(), pluginSize);
        block.privateData.append (state.begin() + sizeOffset - privateSize, size_t (privateSize));
        return block;
    }

    bool isComplete() const { return hostXml != nullptr && ! pluginState.isEmpty() && ! privateData.isEmpty(); }

    // The component's state made of a plug-in block and private data, with a sound trailer around them.
    static juce::MemoryBlock componentState (const juce::MemoryBlock& plugin, const juce::MemoryBlock& privateData)
    {
        juce::MemoryOutputStream out;
        out << plugin;
        out.writeInt64 (0);
        out << privateData;
        out.writeInt64 (juce::int64 (privateData.getSize()));
        out << marker;
        return out.getMemoryBlock();
    }

    // The block the host stores, holding this component state in place of its own.
    juce::MemoryBlock hostBlockHolding (const juce::MemoryBlock& state) const
    {
        juce::XmlElement xml (*hostXml);
        auto* component = xml.getChildByName ("IComponent");
        component->deleteAllTextElements();
        component->addTextElement (state.toBase64Encoding());
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (xml, block);
        return block;
    }

    juce::MemoryBlock hostBlockWith (const juce::MemoryBlock& plugin, const juce::MemoryBlock& privateTree) const
    {
        return hostBlockHolding (componentState (plugin, privateTree));
    }
};

// The bypass value that an instance's client stores with its state, or nothing when the trailer is not there.
inline std::optional<bool> storedBypassOf (juce::AudioPluginInstance& instance)
{
    const auto block = Vst3StateBlock::of (instance);
    if (! block.isComplete())
        return std::nullopt;
    const auto tree = juce::ValueTree::readFromData (block.privateData.getData(), block.privateData.getSize());
    if (! tree.hasProperty ("Bypass"))
        return std::nullopt;
    return bool (tree.getProperty ("Bypass"));
}

// Private data as the client writes it (the tree "JUCEPrivateData" with one property, "Bypass"), except that the
// property and child counts are the given ones, whatever follows: `childrenWritten` empty children, then
// `cutBytes` fewer bytes at the end.
struct PrivateDataCase
{
    const char* name;
    int propertyCount;
    int childCount;
    int childrenWritten;
    size_t cutBytes;
    bool sound;

    juce::MemoryBlock privateData (bool bypass) const
    {
        juce::MemoryOutputStream out;
        out.writeString (Vst3StateBlock::marker);
        out.writeCompressedInt (propertyCount);
        out.writeString ("Bypass");
        juce::var (bypass).writeToStream (out);
        out.writeCompressedInt (childCount);
        for (int i = 0; i < childrenWritten; ++i)
            juce::ValueTree ("Child").writeToStream (out);
        auto block = out.getMemoryBlock();
        block.setSize (block.getSize() - cutBytes);
        return block;
    }
};

inline std::ostream& operator<< (std::ostream& os, const PrivateDataCase& c) { return os << c.name; }

// 7 946 753 is what one flipped bit made of the property count in a fuzzed project.
inline const PrivateDataCase privateDataCases[] = {
    { "sound", 1, 0, 0, 0, true },
    { "soundWithAChild", 1, 1, 1, 0, true },
    { "properties7946753", 7946753, 0, 0, 0, false },
    { "properties100000000", 100000000, 0, 0, 0, false },
    { "propertiesIntMax", INT_MAX, 0, 0, 0, false },
    { "propertiesNegative", -1, 0, 0, 0, false },
    { "children7946753", 1, 7946753, 1, 0, false },
    { "children100000000", 1, 100000000, 1, 0, false },
    { "childrenIntMax", 1, INT_MAX, 1, 0, false },
    { "childrenNegative", 1, -1, 1, 0, false },
    { "cutInTheBypassValue", 1, 0, 0, 2, false },
};
