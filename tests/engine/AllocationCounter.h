#pragma once

// Counts the heap allocations (malloc, calloc, realloc, aligned allocations and operator new) made by the calling
// thread between start and stop. Linked only into the allocation test executable, whose allocator it wraps.
namespace allocationCounter
{
void start();
int stop();
} // namespace allocationCounter
