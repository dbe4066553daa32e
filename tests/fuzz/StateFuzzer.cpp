// Any bytes, met the way the plug-in meets them: as a host state block, as the text of a program file, and as the
// state a VST3 host hands back, which the VST3 client splits into the plug-in's block and the private data it keeps
// after it. Whatever gets through the guard is read in full, and what is read must be values the processor can take,
// which it must then be able to write and read back unchanged: a state it saves is never one it refuses. The client's
// private data is read only where its check finds it sound, and there the check and the reader agree on its end.
#include "processor/ParameterIds.h"
#include "processor/StateBlock.h"
#include "processor/StateValues.h"

#include <juce_audio_plugin_client/VST3/juce_VST3PrivateData.h>
#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
[[noreturn]] void fail (const char* what)
{
    std::fprintf (stderr, "State fuzzer: %s\n", what);
    std::abort();
}

// The element as the processor writes it from these values.
juce::XmlElement elementFor (const StateValues& values)
{
    juce::XmlElement xml ("Tarnwick_4");
    xml.setAttribute ("uiHeight", values.uiHeight);
    xml.setAttribute ("animateDisplay", 1);
    xml.setAttribute ("currentProgram", values.currentProgram);
    xml.setAttribute ("programName", values.programName);
    for (size_t i = 0; i < ParameterIds::inOrder.size(); ++i)
        xml.setAttribute (ParameterIds::inOrder[i], double (values.parameters[i].value_or (0.5f)));
    return xml;
}

// The framework's XML-to-binary framing, as the processor stores its state.
juce::MemoryBlock hostBlockFor (const juce::XmlElement& xml)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt (0);
    xml.writeTo (out, juce::XmlElement::TextFormat().singleLine());
    out.writeByte (0);
    auto block = out.getMemoryBlock();
    const auto textLength = juce::ByteOrder::swapIfBigEndian (juce::uint32 (block.getSize() - 9));
    std::memcpy (juce::addBytesToPointer (block.getData(), 4), &textLength, sizeof (textLength));
    return block;
}

bool sameValues (const StateValues& a, const StateValues& b)
{
    if (a.uiHeight != b.uiHeight || a.currentProgram != b.currentProgram || a.programName != b.programName)
        return false;
    for (size_t i = 0; i < a.parameters.size(); ++i)
        if (a.parameters[i].value_or (0.5f) != b.parameters[i].value_or (0.5f))
            return false;
    return true;
}

void checkWrittenBack (const StateValues& values)
{
    const auto xml = elementFor (values);

    const auto block = hostBlockFor (xml);
    const auto restored = parseStateBlock (block.getData(), int (block.getSize()));
    if (restored == nullptr)
        fail ("a host state written from read values is refused");
    if (! sameValues (readStateValues (*restored), values))
        fail ("a host state written from read values reads back different");

    // A program file: declaration, CR LF line ends, attribute lists wrapped at 60 characters.
    const auto file = xml.toString();
    if (! isSafeStateText (file.toRawUTF8(), file.getNumBytesAsUTF8()))
        fail ("a program file written from read values is refused");
    const auto reread = juce::parseXML (file);
    if (reread == nullptr || ! sameValues (readStateValues (*reread), values))
        fail ("a program file written from read values reads back different");
}

void check (const std::unique_ptr<juce::XmlElement>& xml)
{
    if (xml == nullptr)
        return;

    const auto values = readStateValues (*xml);
    for (const auto& value : values.parameters)
        if (value.has_value() && ! (*value >= 0.0f && *value <= 1.0f))
            fail ("a stored parameter value outside 0..1");

    checkWrittenBack (values);
}

// The VST3 client's split of a state a host hands back, and its reading of the private data.
void checkVst3State (const char* data, size_t size)
{
    const auto split = juce::VST3PrivateData::split (data, size, "JUCEPrivateData");
    if (! split.usable)
        return;

    if (split.pluginStateSize > size
        || (split.privateDataSize > 0
            && (split.privateData < data + split.pluginStateSize
                || split.privateDataSize > size_t (data + size - split.privateData))))
        fail ("the VST3 state's parts reach outside the block");

    if (split.privateDataSize > 0 && juce::VST3PrivateData::readBypass (split.privateData, split.privateDataSize))
    {
        // Data found sound is read by the tree's reader to its last byte and no further: the check and the reader
        // agree on every count and length. Bytes after it show a reader that would go on.
        juce::MemoryBlock followed (split.privateData, split.privateDataSize);
        followed.append ("\xff\xff\xff\xff\xff\xff\xff\xff", 8);
        juce::MemoryInputStream in (followed, false);
        if (! juce::ValueTree::readFromStream (in).isValid() || in.getPosition() != juce::int64 (split.privateDataSize))
            fail ("private data found sound is not read to its end, and no further, by the tree's reader");
    }

    check (parseStateBlock (data, int (split.pluginStateSize)));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    if (size > size_t (std::numeric_limits<int>::max()))
        return 0;

    check (parseStateBlock (data, int (size)));

    // A program file is its bytes alone, guarded the same way before the reader sees them.
    const auto* text = reinterpret_cast<const char*> (data);
    if (isSafeStateText (text, size))
        check (juce::parseXML (juce::String::fromUTF8 (text, int (size))));

    checkVst3State (text, size);

    return 0;
}
