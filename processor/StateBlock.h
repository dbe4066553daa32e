#pragma once

#include <cstddef>
#include <memory>

namespace juce
{
class XmlElement;
}

// State texts come from outside (host projects, other hosts, damaged files, program files the user picks), and the
// framework's XML reader trusts them: it recurses once per nested element, expands entities declared in a document
// type, steps over the bytes a UTF-8 lead byte announces without looking at them (past the end of a text cut off
// inside a character, or back onto an '&' for ever), steps past the end after a "&#x" that ends the text, loops for
// ever on text that follows a processing instruction inside an element, and takes time growing with the square of
// a value built of many references. A state element is one element after at most an XML declaration, in UTF-8 with
// well-formed references, so a text only reaches the reader when it is valid UTF-8 without zero bytes, has no
// document type, comment, processing instruction after the element's start or more than a handful of tags, every
// '&' starts a reference closed by ';', and its references times its length stay within a bound.
bool isSafeStateText (const char* text, size_t numBytes);

// A host state block in the framework's XML-to-binary framing: its declared text length must fit the block and the
// text must pass `isSafeStateText`.
bool isSafeStateBlock (const void* data, int sizeInBytes);

// The element of a host state block, read as the framework's XML-to-binary reader does, once the block has passed
// `isSafeStateBlock`; nullptr for any other block.
std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes);
