#pragma once

#include <cstddef>
#include <memory>

namespace juce
{
class XmlElement;
}

// State texts come from outside (host projects, other hosts, damaged files, program files the user picks), and the
// framework's XML reader trusts them. A text is only handed to it when it has
// - valid UTF-8 and no zero byte: the reader skips the bytes a lead byte announces without looking at them, past the
//   end of a text cut off inside a character, or back onto an '&' for ever;
// - no document type or comment and only a handful of tags: it expands declared entities and recurses per element;
// - no processing instruction once the element has begun: text after one makes it loop for ever;
// - a reference closed by ';' after every '&': a "&#x" that ends the text sends it past the end;
// - references times length within a bound: each reference appended to a value re-reads the value built so far.
// A state element is one element after at most an XML declaration, so every state and program file the processor
// writes passes (with a program name of up to some 20000 characters outside ASCII).
bool isSafeStateText (const char* text, size_t numBytes);

// A host state block in the framework's XML-to-binary framing: its declared text length must fit the block and the
// text must pass `isSafeStateText`.
bool isSafeStateBlock (const void* data, int sizeInBytes);

// The element of a host state block, read as the framework's XML-to-binary reader does, once the block has passed
// `isSafeStateBlock`; nullptr for any other block.
std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes);
