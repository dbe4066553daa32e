#pragma once

// Host state blocks come from outside (projects, other hosts, damaged files). The framework's XML reader recurses
// once per nested element and expands entities declared in a document type, so deeply nested text or a
// self-referencing entity would exhaust the stack or memory, and it accepts text cut off mid-element. A state
// element is a single element without a document type: a block is only handed to the reader when its declared
// text length fits the block and the text has no document type, comment or more than a handful of tags.
bool isSafeStateBlock (const void* data, int sizeInBytes);
