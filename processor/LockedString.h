#pragma once

#include <juce_core/juce_core.h>

// A string that one thread may replace while another reads it (the program name: written by the host's thread,
// read by the editor). Each access copies the string under a short lock, never on the audio path.
class LockedString
{
public:
    LockedString() = default;
    LockedString (const LockedString&) = delete;
    LockedString& operator= (const LockedString&) = delete;

    LockedString& operator= (const juce::String& newText)
    {
        const juce::SpinLock::ScopedLockType hold (lock);
        text = newText;
        return *this;
    }

    juce::String get() const
    {
        const juce::SpinLock::ScopedLockType hold (lock);
        return text;
    }

    operator juce::String() const { return get(); }

private:
    mutable juce::SpinLock lock;
    juce::String text;
};
