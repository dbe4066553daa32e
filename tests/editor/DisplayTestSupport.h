#pragma once

#include "editor/MainPanel.h"
#include "processor/TarnwickAudioProcessor.h"
#include "tests/support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>

// Helpers shared by the display tests: a clock moved by hand, a desktop window around one display, and the
// message loop run while a test waits.
namespace DisplayTestSupport
{
inline std::atomic<juce::uint32> manualClockNow { 1000 };

inline juce::uint32 readManualClock()
{
    return manualClockNow.load();
}

inline MainPanel::TestOverrides withManualClock (const char* fragmentShaderText = nullptr)
{
    return { &readManualClock, fragmentShaderText };
}

using MessageLoop::runMessagesFor;
using MessageLoop::runMessagesUntil;

// A window holding one display at its full size, as the editor body shows it; on the desktop from the start unless
// asked to wait for show(), which can also put it inside a native window of a host's.
class DisplayWindow : public juce::Component
{
public:
    DisplayWindow (TarnwickAudioProcessor& processor, int width, int height, MainPanel::TestOverrides overrides,
                   bool showNow = true);

    void show (void* nativeParent = nullptr);

    MainPanel panel;
};

// Switches the processor's animation through its parameter, as the host or the menu would.
void setAnimation (TarnwickAudioProcessor& processor, bool on);
} // namespace DisplayTestSupport
