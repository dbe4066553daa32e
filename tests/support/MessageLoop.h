#pragma once

// A test standing in for the event loop of a host or a desktop: runs the framework's pending messages while it waits.

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
// The framework's own step of its message loop: runs one pending message of the message thread.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace MessageLoop
{
// Runs what is waiting on the message thread: async updates, posted clicks, attachment updates from other threads.
inline void runPendingMessages()
{
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i) {}
}

// Runs pending messages until the condition holds or the time is up; true when it holds.
inline bool runMessagesUntil (const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + juce::uint32 (timeoutMs);

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}

// Runs pending messages for a while, as an event loop does between a user's actions.
inline void runMessagesFor (int milliseconds)
{
    runMessagesUntil ([] { return false; }, milliseconds);
}
} // namespace MessageLoop
