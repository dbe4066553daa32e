#include "processor/StateBlock.h"

#include <juce_core/juce_core.h>

namespace
{
// An XML declaration and one element need two tags; the margin leaves room for elements with a few children.
constexpr int maximumTags = 64;
constexpr int headerBytes = 8;
} // namespace

bool isSafeStateText (const char* text, size_t numBytes)
{
    if (text == nullptr)
        return false;

    // '<' never occurs inside a multi-byte UTF-8 sequence, so counting bytes counts tags.
    int tags = 0;
    for (size_t i = 0; i < numBytes; ++i)
    {
        if (text[i] != '<')
            continue;
        if (++tags > maximumTags)
            return false;
        if (i + 1 < numBytes && text[i + 1] == '!')
            return false;
    }
    return true;
}

bool isSafeStateBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerBytes)
        return false;

    // The second word holds the text's length; a block cut short holds less than it declares.
    const auto declaredLength = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (declaredLength == 0 || declaredLength > juce::uint32 (sizeInBytes - headerBytes))
        return false;

    return isSafeStateText (static_cast<const char*> (data) + headerBytes, size_t (declaredLength));
}
