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

private:
    // Linear interpolation between the frames at trunc(p) and the next one, per channel, p wrapped into the ring.
    static StereoPair readInterpolated (const double* frames, double ringSize, StereoPair position) noexcept
    {
        const StereoPair p = wrapPositions (position, ringSize);
        const StereoPair next = advancePositions (p, 1.0, ringSize);
        const int left0 = static_cast<int> (p.left);
        const int right0 = static_cast<int> (p.right);
        const int left1 = static_cast<int> (next.left);
        const int right1 = static_cast<int> (next.right);
        const StereoPair fraction = p - StereoPair { static_cast<double> (left0), static_cast<double> (right0) };
        const StereoPair first { frames[2 * left0], frames[2 * right0 + 1] };
        const StereoPair second { frames[2 * left1], frames[2 * right1 + 1] };
        return (StereoPair { 1.0, 1.0 } - fraction) * first + fraction * second;
    }
};

inline StereoPair TailLine::processSample (StereoPair input) noexcept
{
    const int ringFrames = size.load (std::memory_order_relaxed);
    if (storage.isEmpty() || ringFrames <= 0)
        return output;

    auto* frames = static_cast<double*> (storage.getData());
    const auto ringSize = static_cast<double> (ringFrames);

    const StereoPair s = lfoSin;
    const StereoPair c = lfoCos;
    lfoSin = s * rotationCos + c * rotationSin;
    lfoCos = c * rotationCos - s * rotationSin;
    modulation = 13.7 * lfoSin;

    const StereoPair position = readPosition.load();
    const StereoPair current = readInterpolated (frames, ringSize, position + modulation);
    const double ratio = pitchRatio.load (std::memory_order_relaxed);
    readPosition.store (advancePositions (position, ratio, ringSize));

    if (fade > 0.0)
    {
        const StereoPair target = readInterpolated (frames, ringSize, targetPosition + modulation);
        targetOutput = target;
        // Linear crossfade from the old read position to the new one over the transition.
        output = fade * current + (1.0 - fade) * target;
        targetPosition = advancePositions (targetPosition, 1.0, ringSize);
        fade -= fadeStep;
        if (fade <= 0.0)
        {
            fade = 0.0;
            readPosition.store (targetPosition);
        }
    }
    else
    {
        output = current;
    }

    if (fade == 0.0 && pendingChange)
    {
        pendingChange = false;
        targetPosition = positionForLengths (pendingLengths);
        fade = 1.0;
    }

    int write = writeIndex.load (std::memory_order_relaxed);
    frames[2 * write] = input.left;
    frames[2 * write + 1] = input.right;
    if (++write >= ringFrames)
        write -= ringFrames;
    writeIndex.store (write, std::memory_order_relaxed);

    return output;
}
