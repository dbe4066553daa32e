/*
 * Sizes and clears the allpass ring. The constructor allocates headroom + 1 zeroed doubles.
 * setLength grows the storage under the lock only when length + 1 doubles no longer fit, growing
 * it to the new length plus headroom, copying the old contents into the new block and then
 * clearing it.
 */
#include "engine/SampleBuffer.h"

#include <limits>
#include <new>

SampleBuffer::SampleBuffer() : storage (static_cast<size_t> (headroom + 1) * sizeof (double), true) {}

void SampleBuffer::setLength (int newLength)
{
    // Positions 0 to length must fit, so the first 8193 doubles take any length up to 8192 without
    // allocating.
    const bool mustGrow = static_cast<int64_t> (storage.getSize() / sizeof (double)) < static_cast<int64_t> (newLength) + 1;

    if (! mustGrow)
    {
        length = newLength;
        index = 1;
        return;
    }

    if (newLength > std::numeric_limits<int>::max() - headroom)
        return;

    const juce::ScopedLock scopedLock (lock);
    const int newCapacity = newLength + headroom;

    // Allocate beside the old storage, so that a failure leaves the buffer as it was.
    try
    {
        juce::MemoryBlock grown (static_cast<size_t> (newCapacity) * sizeof (double), true);
        grown.copyFrom (storage.getData(), 0, storage.getSize());
        storage.swapWith (grown);
    }
    catch (const std::bad_alloc&)
    {
        return;
    }

    length = newLength;
    index = 1;
    capacity = newCapacity;
    clear();
}

void SampleBuffer::clear()
{
    const juce::ScopedLock scopedLock (lock);
    auto* values = static_cast<double*> (storage.getData());
    for (int position = 0; position <= length; ++position)
        values[position] = 0.0;
    lastOutput = 0.0f;
}
