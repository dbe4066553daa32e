#pragma once

#include "engine/StereoPair.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

// A ring of stereo frames: the engine's input delay and its echo. Resized only under the engine lock.
struct StereoDelay
{
    StereoDelay();

    // Restarts the ring at frame 0. A different length replaces the ring by a silent one of that many frames; if that
    // allocation fails, the previous ring and its size stay.
    void setLength (double lengthInSamples);

    // Zeroes every frame and the last output.
    void clear() noexcept;

    double* frames() noexcept { return storage->isEmpty() ? nullptr : static_cast<double*> (storage->getData()); }

    StereoPair output;
    std::unique_ptr<juce::MemoryBlock> storage;
    AtomicStereoPair feedback { { 0.5, 0.5 } };
    StereoPair coefficient { 0.7, 0.74 };
    // Starts apart from the first length so that the constructor's setLength allocates the ring.
    int size = 0;
    int index = 0;
    std::atomic<bool> bounce { false };
};
