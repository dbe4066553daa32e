// The display draws only while its window can be seen: not while a host hides or minimises a window around it.

#include "tests/editor/DisplayTestSupport.h"
#include "tests/support/PaintingDeadline.h"
#include "tests/support/ParentXWindow.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace DisplayTestSupport;

namespace
{
// The display reads its clock once per frame, at the start of its render callback: the reads count the frames.
std::atomic<int> clockReads { 0 };

juce::uint32 readCountingClock()
{
    ++clockReads;
    return manualClockNow.load();
}


enum class Hiding
{
    parentUnmapped,  // the host hides its window that holds ours
    parentMinimised, // the host's top-level window is minimised
    windowMinimised, // our own top-level window is minimised
};

struct Case
{
    const char* name;
    Hiding hiding;
    bool animated;
};

std::ostream& operator<< (std::ostream& os, const Case& c) { return os << c.name; }

constexpr int width = 240, height = 100;
} // namespace

class HiddenDisplay : public testing::TestWithParam<Case>
{
protected:
    void hide()
    {
        switch (GetParam().hiding)
        {
            case Hiding::parentUnmapped: parent.unmap(); break;
            case Hiding::parentMinimised: parent.minimise(); break;
            case Hiding::windowMinimised: ParentXWindow::minimiseWindow (window.getPeer()->getNativeHandle()); break;
        }
    }

    void show()
    {
        switch (GetParam().hiding)
        {
            case Hiding::parentUnmapped: parent.map(); break;
            case Hiding::parentMinimised: parent.restore(); break;
            case Hiding::windowMinimised: ParentXWindow::restoreWindow (window.getPeer()->getNativeHandle()); break;
        }
    }

    // Declared first, so that it goes last: a host destroys its window after the plug-in's.
    ParentXWindow parent { width, height };
    TarnwickAudioProcessor processor;
    DisplayWindow window { processor, width, height, { &readCountingClock, nullptr }, false };
    // Frames drawn by this display so far, its constructor's clock reading aside.
    const int readsAtConstruction = clockReads.load();
    int framesDrawn() const { return clockReads.load() - readsAtConstruction; }
};

TEST_P (HiddenDisplay, DrawsNothingAndStopsItsAnimationUntilSeenAgain)
{
    auto& panel = window.panel;
    setAnimation (processor, GetParam().animated);
    window.show (GetParam().hiding == Hiding::windowMinimised ? nullptr : parent.handle());

    // Live: the context is up, its timer runs, frames are drawn. (The render thread starts the timer before its
    // first frame: once a frame is seen, the timer can be read here without a race.)
    ASSERT_TRUE (runMessagesUntil ([&] { return framesDrawn() > 0 && panel.isTimerRunning(); }));

    hide();
    // The framework still takes the display for showing when only the host's window is hidden.
    if (GetParam().hiding != Hiding::windowMinimised)
    {
        EXPECT_TRUE (panel.isShowing());
    }

    // At its next tick the animation stops; a frame asked for just before may still be drawing (slowly on a busy
    // machine), so wait until none has started for a while.
    ASSERT_TRUE (runMessagesUntil ([&] { return ! panel.isTimerRunning(); }, 1000));
    auto lastCount = framesDrawn();
    auto lastChange = juce::Time::getMillisecondCounter();
    runMessagesUntil (
        [&] {
            if (framesDrawn() != lastCount)
            {
                lastCount = framesDrawn();
                lastChange = juce::Time::getMillisecondCounter();
            }
            return juce::Time::getMillisecondCounter() - lastChange >= 150;
        },
        5000);

    const auto framesWhenHidden = framesDrawn();
    const auto timeWhenHidden = panel.getDisplayTime();
    // As the editor body does when a host changes a setting.
    panel.requestFrame();
    manualClockNow += 10000;

    bool timerRan = false;
    runMessagesUntil ([&] { timerRan = timerRan || panel.isTimerRunning(); return false; }, 1000);

    EXPECT_FALSE (timerRan);
    EXPECT_EQ (framesDrawn(), framesWhenHidden);
    EXPECT_EQ (panel.getDisplayTime(), timeWhenHidden);

    // Seen again: a frame within 200 ms, the animation going again, and the long gap counted as one step. (The
    // window system's exposure of the window may bring a frame before the watch restarts the animation.)
    show();
    EXPECT_TRUE (runMessagesUntil ([&] { return framesDrawn() > framesWhenHidden && panel.isTimerRunning(); },
                                   paintingDeadlineMs (200)));

    const auto expectedTime = timeWhenHidden + (GetParam().animated ? 50.0 * (double) 0.001f : 0.0);
    runMessagesUntil ([&] { return panel.getDisplayTime() == expectedTime; }, 1000);
    EXPECT_DOUBLE_EQ (panel.getDisplayTime(), expectedTime);
}

INSTANTIATE_TEST_SUITE_P (Hidings, HiddenDisplay,
                          testing::Values (Case { "ParentUnmapped", Hiding::parentUnmapped, true },
                                           Case { "ParentUnmappedWhileStill", Hiding::parentUnmapped, false },
                                           Case { "ParentMinimised", Hiding::parentMinimised, true },
                                           Case { "WindowMinimised", Hiding::windowMinimised, true }),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });
