// The editor's whole face is drawn again when its window can be seen again, with no mouse and no value change, though
// the face was painted while the window could not be seen and no exposure of the window followed.

// Before the X headers, whose macros would clash with its names.
#include <gtest/gtest.h>

// The framework's X11 declarations, before anything includes the framework without them.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/MainPanel.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/PaintingDeadline.h"
#include "tests/support/ParentXWindow.h"
#include "tests/support/WindowPixels.h"

#include <optional>

using namespace EditorTestSupport;
using MessageLoop::runMessagesFor;
using MessageLoop::runMessagesUntil;

namespace
{
// Keeps the window system's exposures of a window from the framework while it lives. A bare X server exposes a
// window whenever it becomes viewable, and the framework repaints what is exposed, so the face would come back with
// no help from the plug-in; a host once showed the window again with the face lost and no exposure after it, which
// this stands for.
class ExposuresWithheld
{
public:
    explicit ExposuresWithheld (void* nativeHandle)
        : window ((::Window) reinterpret_cast<juce::pointer_sized_uint> (nativeHandle))
    {
        const juce::XWindowSystemUtilities::ScopedXLock xLock;
        XWindowAttributes attributes {};
        x11().xGetWindowAttributes (display(), window, &attributes);
        selected = attributes.your_event_mask;
        select (selected & ~ExposureMask);
    }

    ~ExposuresWithheld()
    {
        const juce::XWindowSystemUtilities::ScopedXLock xLock;
        select (selected);
    }

private:
    static ::Display* display() { return juce::XWindowSystem::getInstance()->getDisplay(); }
    static juce::X11Symbols& x11() { return *juce::X11Symbols::getInstance(); }

    void select (long mask)
    {
        x11().xSelectInput (display(), window, mask);
        x11().xSync (display(), False);
    }

    ::Window window;
    long selected = 0;

    JUCE_DECLARE_NON_COPYABLE (ExposuresWithheld)
};

struct Case
{
    const char* name;
    // Hidden by the host after it had been seen, or a new window never seen before (a host reopening a session).
    bool newWindow;
};

std::ostream& operator<< (std::ostream& os, const Case& c) { return os << c.name; }

// Larger than the window at its opening size.
constexpr int hostWidth = 600, hostHeight = 600;
// Controls and background below the display, right of the meters, in the body's coordinates: only the body draws
// there, and nothing of it changes unless a value or the mouse does.
const juce::Rectangle<int> controlsArea { 80, 440, 920, 660 };

// How soon the face must be back once the window is shown.
constexpr int drawnAgainWithinMs = paintingDeadlineMs (200);

// Pixels of one image that differ clearly from another's of the same size.
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly), pb (b, juce::Image::BitmapData::readOnly);
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto ca = pa.getPixelColour (x, y), cb = pb.getPixelColour (x, y);
            count += std::abs (ca.getRed() - cb.getRed()) + std::abs (ca.getGreen() - cb.getGreen())
                         + std::abs (ca.getBlue() - cb.getBlue())
                     > 24;
        }
    return count;
}
} // namespace

class FaceSeenAgain : public testing::TestWithParam<Case>
{
protected:
    void showInHostWindow()
    {
        opened.editor->addToDesktop (0, host.handle());
        opened.editor->setVisible (true);
    }

    MainPanel& panel() const { return *opened.body().mainPanel; }

    // What the screen shows of the controls area, and what the body paints there.
    juce::Image shownControls() const { return readWindowPixels (opened.editor->getWindowHandle(), controlsInWindow()); }
    juce::Image paintedControls() const
    {
        return snapshotOf (*opened.editor).getClippedImage (controlsInWindow()).convertedToFormat (juce::Image::RGB);
    }

    juce::Rectangle<int> controlsInWindow() const
    {
        return opened.editor->getLocalArea (&opened.body(), controlsArea);
    }

    // Declared first, so that it goes last: a host destroys its window after the plug-in's.
    ParentXWindow host { hostWidth, hostHeight };
    OpenEditor opened;
};

TEST_P (FaceSeenAgain, IsDrawnWholeWithoutAnExposure)
{
    // A face drawn as usual, read back from the screen: what the window must show again.
    showInHostWindow();
    ASSERT_TRUE (runMessagesUntil ([&] { return panel().isTimerRunning(); }));
    runMessagesFor (300);
    const auto drawn = shownControls();
    ASSERT_TRUE (drawn.isValid());
    // It is the body's own painting.
    EXPECT_LT (differingPixels (drawn, paintedControls()), drawn.getWidth() * drawn.getHeight() / 100);

    std::optional<ExposuresWithheld> withheld;
    if (GetParam().newWindow)
    {
        opened.close();
        host.unmap();
        opened.open();
        showInHostWindow();
        withheld.emplace (opened.editor->getWindowHandle());
    }
    else
    {
        withheld.emplace (opened.editor->getWindowHandle());
        host.unmap();
        // The display sees its window hidden at its next tick.
        ASSERT_TRUE (runMessagesUntil ([&] { return ! panel().isTimerRunning(); }, 1000));
        opened.editor->repaint();
    }
    // The face's paint goes into the hidden window and is lost.
    runMessagesFor (150);

    host.map();
    const auto shown = juce::Time::getMillisecondCounter();
    auto lastRead = shown;
    int differing = drawn.getWidth() * drawn.getHeight();
    runMessagesUntil (
        [&] {
            // Not so often that reading holds up the messages that draw.
            if (juce::Time::getMillisecondCounter() - lastRead < 20)
                return false;
            lastRead = juce::Time::getMillisecondCounter();
            differing = differingPixels (shownControls(), drawn);
            return differing == 0;
        },
        drawnAgainWithinMs);
    EXPECT_EQ (differing, 0) << "pixels of the controls not drawn again "
                             << juce::Time::getMillisecondCounter() - shown << " ms after the window was shown";
}

INSTANTIATE_TEST_SUITE_P (HiddenWindows, FaceSeenAgain,
                          testing::Values (Case { "HiddenByTheHost", false }, Case { "NewWindowNeverSeen", true }),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });
