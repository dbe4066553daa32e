#include "editor/ProgramFile.h"

#include "processor/StateBlock.h"

namespace ProgramFile
{
std::unique_ptr<juce::XmlElement> read (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > maximumBytes)
        return nullptr;

    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return nullptr;

    // The size may change after it was asked: read at most one byte more than allowed.
    juce::MemoryBlock bytes;
    stream.readIntoMemoryBlock (bytes, maximumBytes + 1);
    if (bytes.isEmpty() || juce::int64 (bytes.getSize()) > maximumBytes)
        return nullptr;

    const auto* text = static_cast<const char*> (bytes.getData());
    if (! isSafeStateText (text, bytes.getSize()))
        return nullptr;

    // As the framework reads a text file: a byte-order mark, which some editors add, is not part of the text.
    return juce::parseXML (juce::String::createStringFromData (text, int (bytes.getSize())));
}

bool write (const juce::XmlElement& element, const juce::File& file)
{
    // Moving the written file onto a directory would fail only after a few retries; refuse it at once.
    if (file.isDirectory())
        return false;

    return element.writeTo (file);
}
} // namespace ProgramFile
