#pragma once

#include <juce_core/juce_core.h>

// A growable ring of doubles with its own lock, used as a Schroeder allpass of fixed length: one step per sample on
// the audio thread, each under the buffer's lock.
class SampleBuffer
{
public:
    SampleBuffer();

    // Sets the ring length and restarts at position 1. Grows the storage (with headroom) and clears it only when the
    // new length does not fit; if that allocation fails, the buffer keeps its previous length and storage.
    void setLength (int newLength);

    // Zeroes positions 0 to length and the last output; the position is kept.
    void clear();

    void setFeedback (double newFeedback) noexcept { feedback = newFeedback; }

    // One allpass step: y = stored − g·x, rounded to single precision; x + g·y is stored in its place.
    float allpass (double input) noexcept
    {
        const juce::ScopedLock scopedLock (lock);
        auto* values = static_cast<double*> (storage.getData());
        const auto output = static_cast<float> (values[index] - feedback * input);
        lastOutput = output;
        values[index] = static_cast<double> (output) * feedback + input;
        if (++index >= length)
            index = 0;
        return output;
    }

    double getFeedback() const noexcept { return feedback; }
    int getLength() const noexcept { return length; }
    int getCapacity() const noexcept { return capacity; }
    int getIndex() const noexcept { return index; }
    float getLastOutput() const noexcept { return lastOutput; }

private:
    static constexpr int headroom = 8192;

    juce::CriticalSection lock;
    double feedback = 0.0;
    int length = headroom;
    int capacity = headroom + 1;
    int index = 1;
    float lastOutput = 0.0f;
    juce::MemoryBlock storage;

    JUCE_DECLARE_NON_COPYABLE (SampleBuffer)
};
