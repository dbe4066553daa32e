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
    // Linear interpolation between the frames at trunc(p) and the next one, per channel.
    static StereoPair readInterpolated (const double* frames, double ringSize, StereoPair position) noexcept
    {
        return { readChannel (frames, ringSize, position.left, 0), readChannel (frames, ringSize, position.right, 1) };
    }

    static double readChannel (const double* frames, double ringSize, double position, int channel) noexcept
    {
        const double p = wrapPosition (position, ringSize);
        auto next = p + 1.0;
        if (next >= ringSize)
            next -= ringSize;
        const auto i0 = static_cast<int> (p);
        const auto i1 = static_cast<int> (next);
        const double fraction = p - static_cast<double> (i0);
        return (1.0 - fraction) * frames[2 * i0 + channel] + fraction * frames[2 * i1 + channel];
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
    readPosition.store ({ wrapPosition (position.left + ratio, ringSize), wrapPosition (position.right + ratio, ringSize) });

    if (fade > 0.0)
    {
        const StereoPair target = readInterpolated (frames, ringSize, targetPosition + modulation);
        targetOutput = target;
        // Linear crossfade from the old read position to the new one over the transition.
        output = fade * current + (1.0 - fade) * target;
        targetPosition = { wrapPosition (targetPosition.left + 1.0, ringSize),
                           wrapPosition (targetPosition.right + 1.0, ringSize) };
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
