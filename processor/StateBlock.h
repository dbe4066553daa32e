#pragma once

#include <cstddef>

// State texts come from outside (host projects, other hosts, damaged files, program files the user picks). The
// framework's XML reader recurses once per nested element and expands entities declared in a document type, so
// deeply nested text or a self-referencing entity would exhaust the stack or memory, and it accepts text cut off
// mid-element. A state element is a single element without a document type: a text is only handed to the reader
// when it has no document type, comment or more than a handful of tags.
bool isSafeStateText (const char* text, size_t numBytes);

// A host state block in the framework's XML-to-binary framing: its declared text length must fit the block and the
// text must pass `isSafeStateText`.
bool isSafeStateBlock (const void* data, int sizeInBytes);
