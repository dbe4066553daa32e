#pragma once

#include "engine/RingPosition.h"
#include "engine/StereoPair.h"

#include <juce_core/juce_core.h>

#include <atomic>

// One modulated stereo delay line of the feedback loop, with its damping state and a crossfade between two read
// positions while its length changes.
struct TailLine
{
    // Grows the ring to at least the given number of frames (never shrinks), keeping its contents; false when the
    // allocation fails, in which case nothing changes.
    bool reserveFrames (int frames);

    // Zeroes the whole ring.
    void clearStorage() noexcept { storage.fillWith (0); }

    bool hasStorage() const noexcept { return ! storage.isEmpty(); }

    // The read position for a line length: the write index minus the length, wrapped into the ring.
    StereoPair positionForLengths (StereoPair lineLengths) const noexcept;

    // One sample of this line alone; the engine steps its eight lines together through a TailLineBank, which does
    // the same arithmetic. A line without storage returns its last output and stands still.
    StereoPair processSample (StereoPair input) noexcept;

    juce::MemoryBlock storage;
    StereoPair output;
    StereoPair targetOutput;
    AtomicStereoPair readPosition;
    AtomicStereoPair lengths;
    StereoPair modulation;
    double fadeStep = 0.0;
    StereoPair targetPosition;
    StereoPair pendingLengths;
    // -1 idle (after prepare or reset), 0 steady, above 0 a length transition is running.
    double fade = -1.0;
    bool pendingChange = false;
    std::atomic<int> size { 0 };
    std::atomic<int> writeIndex { 0 };
    StereoPair lfoSin, lfoCos;
    StereoPair rotationCos, rotationSin;
    std::atomic<double> pitchRatio { 1.0 };
    AtomicStereoPair decayGain;
    StereoPair lowDampState, highDampState;
    AtomicStereoPair highDampCoefficient, lowDampCoefficient;
};
