#pragma once

#include <cstddef>

// Stored state comes from outside (host projects, program files). The framework's XML reader recurses once per
// nested element and expands entities declared in a document type, so deeply nested text or a self-referencing
// entity would exhaust the stack or memory. A state element is a single element without a document type: text
// with a document type, a comment or more than a handful of tags is refused before it reaches the reader.
bool isSafeStateText (const void* data, std::size_t numBytes);
