#include "tests/editor/DisplayTestSupport.h"

#include "processor/ParameterIds.h"

#include <thread>

namespace juce
{
// The framework's own step of its message loop: runs one pending message of the message thread.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace DisplayTestSupport
{
bool runMessagesUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    return true;
}

void runMessagesFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    runMessagesUntil ([end] { return juce::Time::getMillisecondCounter() >= end; }, milliseconds + 1000);
}

DisplayWindow::DisplayWindow (TarnwickAudioProcessor& processor, int width, int height,
                              MainPanel::TestOverrides overrides, bool showNow)
    : panel (processor, overrides)
{
    setSize (width, height);
    panel.setName ("MainPanel");
    panel.setBounds (getLocalBounds());
    addAndMakeVisible (panel);

    if (showNow)
        show();
}

void DisplayWindow::show (void* nativeParent)
{
    addToDesktop (0, nativeParent);
    setVisible (true);
}

void setAnimation (TarnwickAudioProcessor& processor, bool on)
{
    processor.parameters.getParameter (ParameterIds::animate)->setValueNotifyingHost (on ? 1.0f : 0.0f);
}
} // namespace DisplayTestSupport
