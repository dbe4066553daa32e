#include "processor/StateBlock.h"

#include <juce_core/juce_core.h>

namespace
{
// An XML declaration and one element need two tags; the margin leaves room for elements with a few children.
constexpr int maximumTags = 64;
constexpr int headerBytes = 8;
// The reader measures and often copies the value it builds for each reference it appends, so the time a text takes
// grows with its references times its length (this bound: about a tenth of a second). A state the processor writes
// holds a reference per character of its program name outside ASCII: names of some 20000 such characters pass.
constexpr juce::uint64 maximumReferenceWork = juce::uint64 (1) << 32;
constexpr juce::uint32 xmlBlockMagic = 0x21324356; // "VC2!"

bool isContinuation (unsigned char c) { return (c & 0xc0) == 0x80; }

// Length of the well-formed UTF-8 sequence at `p` (no overlong forms, surrogates or code points past U+10FFFF),
// or 0 when there is none.
size_t utf8SequenceLength (const unsigned char* p, size_t available)
{
    const unsigned char lead = p[0];
    if (lead < 0x80)
        return 1;

    size_t length = 0;
    unsigned char secondLow = 0x80, secondHigh = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
        length = 3;
    else if (lead >= 0xf0 && lead <= 0xf4)
        length = 4;
    else
        return 0;

    if (lead == 0xe0)
        secondLow = 0xa0;
    else if (lead == 0xed)
        secondHigh = 0x9f;
    else if (lead == 0xf0)
        secondLow = 0x90;
    else if (lead == 0xf4)
        secondHigh = 0x8f;

    if (length > available || p[1] < secondLow || p[1] > secondHigh)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (! isContinuation (p[i]))
            return 0;
    return length;
}

bool isAsciiDigit (unsigned char c) { return c >= '0' && c <= '9'; }
bool isAsciiHexDigit (unsigned char c) { return isAsciiDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isAsciiLetter (unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isNameStart (unsigned char c) { return isAsciiLetter (c) || c == '_' || c == ':'; }
bool isNameChar (unsigned char c) { return isNameStart (c) || isAsciiDigit (c) || c == '-' || c == '.'; }

// Length of the reference "&name;", "&#digits;" or "&#xhexdigits;" at `p`, or 0 when the '&' starts none.
size_t referenceLength (const unsigned char* p, size_t available)
{
    size_t i = 1;
    bool (*isBodyChar) (unsigned char) = isNameChar;

    if (i < available && p[i] == '#')
    {
        ++i;
        isBodyChar = isAsciiDigit;
        if (i < available && (p[i] == 'x' || p[i] == 'X'))
        {
            ++i;
            isBodyChar = isAsciiHexDigit;
        }
    }
    else if (! (i < available && isNameStart (p[i])))
    {
        return 0;
    }

    const size_t bodyStart = i;
    while (i < available && isBodyChar (p[i]))
        ++i;

    if (i == bodyStart || i >= available || p[i] != ';')
        return 0;
    return i + 1;
}
} // namespace

bool isSafeStateText (const char* text, size_t numBytes)
{
    if (text == nullptr)
        return false;

    const auto* bytes = reinterpret_cast<const unsigned char*> (text);
    int tags = 0;
    bool inElement = false;
    juce::uint64 references = 0;
    for (size_t i = 0; i < numBytes;)
    {
        const unsigned char c = bytes[i];
        size_t length = 1;

        if (c == 0)
            return false;

        if (c >= 0x80)
        {
            length = utf8SequenceLength (bytes + i, numBytes - i);
        }
        else if (c == '&')
        {
            length = referenceLength (bytes + i, numBytes - i);
            ++references;
        }
        else if (c == '<')
        {
            if (++tags > maximumTags)
                return false;
            const unsigned char next = i + 1 < numBytes ? bytes[i + 1] : 0;
            if (next == '!' || (next == '?' && inElement))
                return false;
            inElement = inElement || next != '?';
        }

        if (length == 0)
            return false;
        i += length;
    }
    return references * numBytes <= maximumReferenceWork;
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

std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes)
{
    if (! isSafeStateBlock (data, sizeInBytes) || juce::ByteOrder::littleEndianInt (data) != xmlBlockMagic)
        return {};

    const auto textLength = int (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));
    return juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (data) + headerBytes, textLength));
}
