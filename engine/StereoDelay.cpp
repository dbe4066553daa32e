/*
 * Allocates and zeroes the stereo ring, two doubles per frame, left then right; the constructor
 * starts it at 100 frames.
 */
#include "engine/StereoDelay.h"

#include <new>

StereoDelay::StereoDelay() : storage (std::make_unique<juce::MemoryBlock>())
{
    setLength (100.0);
}

void StereoDelay::setLength (double lengthInSamples)
{
    // Counts that are negative, not a number or beyond 32 bits mean no ring.
    const int frames = lengthInSamples > 0.0 && lengthInSamples < 2147483648.0 ? static_cast<int> (lengthInSamples) : 0;
    index = 0;
    if (frames == size)
        return;

    try
    {
        // A length of zero gives an empty block, for which frames() returns null.
        storage = std::make_unique<juce::MemoryBlock> (static_cast<size_t> (frames) * 2 * sizeof (double), true);
    }
    catch (const std::bad_alloc&)
    {
        return;
    }
    size = frames;
}

void StereoDelay::clear() noexcept
{
    storage->fillWith (0);
    output = {};
}
