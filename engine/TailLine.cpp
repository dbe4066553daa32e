/*
 * Grows a line's ring and steps a single line through a one-line TailLineBank, so one line and the
 * engine's eight share the same arithmetic.
 */
#include "engine/TailLine.h"

#include "engine/TailLineBank.h"

#include <new>

bool TailLine::reserveFrames (int frames)
{
    // Two doubles per frame; a count of zero or less, or a ring already that large, needs nothing
    // and succeeds.
    const auto bytes = static_cast<size_t> (frames) * 2 * sizeof (double);
    if (frames <= 0 || storage.getSize() >= bytes)
        return true;

    // Allocate beside the old ring, so that a failure leaves the line as it was.
    try
    {
        juce::MemoryBlock grown (bytes, true);
        grown.copyFrom (storage.getData(), 0, storage.getSize());
        storage.swapWith (grown);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

StereoPair TailLine::positionForLengths (StereoPair lineLengths) const noexcept
{
    const auto write = static_cast<double> (writeIndex.load (std::memory_order_relaxed));
    const auto ringSize = static_cast<double> (size.load (std::memory_order_relaxed));
    return { wrapPosition (write - lineLengths.left, ringSize), wrapPosition (write - lineLengths.right, ringSize) };
}

StereoPair TailLine::processSample (StereoPair input) noexcept
{
    if (storage.isEmpty() || size.load (std::memory_order_relaxed) <= 0)
        return output;

    TailLine* const self[] = { this };
    TailLineBank<1> bank;
    // Load and store copy the per-sample state out of the line and back, so the line's fields hold
    // the stepped result on return.
    bank.load (self);
    const PackedPair frame = PackedPair::from (input);
    bank.step (self, &frame);
    bank.store (self);
    return output;
}
