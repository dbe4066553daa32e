// A host hides a plug-in window by hiding its own window around it, and keeps the editor: the display then draws
// nothing until the host shows the window again.

#include "tests/host/HostedDeliverables.h"
#include "tests/support/GLDriverResidency.h"
#include "tests/support/PaintingDeadline.h"
#include "tests/support/ParentXWindow.h"

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <dlfcn.h>

#include <atomic>
#include <functional>
#include <memory>

namespace
{
// Every frame of the display ends in a buffer swap, the only one in this process: the host draws without OpenGL.
std::atomic<int> swaps { 0 };
} // namespace

// The plug-in's swaps reach this one first (the build exports it from the executable); it counts them and hands
// them on to the driver's.
extern "C" void glXSwapBuffers (void* display, unsigned long drawable)
{
    using Swap = void (*) (void*, unsigned long);
    static const auto driverSwap = [] {
        auto* library = dlopen ("libGL.so.1", RTLD_LAZY);
        return library != nullptr ? reinterpret_cast<Swap> (dlsym (library, "glXSwapBuffers")) : nullptr;
    }();

    ++swaps;

    if (driverSwap != nullptr)
        driverSwap (display, drawable);
}

namespace
{
// Runs the message loop until no frame has ended for a while: a frame asked for before the window was hidden may
// still be drawing, slowly on a busy machine.
void runUntilNoFrameFor (int quietMs)
{
    auto last = swaps.load();
    auto lastChange = juce::Time::getMillisecondCounter();
    runMessagesUntil (
        [&] {
            if (swaps.load() != last)
            {
                last = swaps.load();
                lastChange = juce::Time::getMillisecondCounter();
            }
            return juce::Time::getMillisecondCounter() - lastChange >= juce::uint32 (quietMs);
        },
        5000);
}

struct Hiding
{
    const char* name;
    std::function<void (ParentXWindow&)> hide, show;
};
} // namespace

class WindowHiddenByTheHost : public testing::TestWithParam<Deliverable>
{
};

// The host's own X window holds the host's editor window, which holds the plug-in's: the plug-in's framework owns
// neither of the two around it.
TEST_P (WindowHiddenByTheHost, DrawsNoFrameWhileTheHostHidesItsWindow)
{
    auto format = GetParam().makeFormat();
    juce::PluginDescription description;
    ASSERT_TRUE (findThePlugin (*format, GetParam().path, description));
    juce::String error;
    auto plugin = format->createInstanceFromDescription (description, 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;
    plugin->getParameters()[19]->setValueNotifyingHost (1.0f); // display animation on: 20 frames a second

    ParentXWindow parent (1024, 1200);
    const auto swapsBeforeOpening = swaps.load();
    std::unique_ptr<juce::AudioProcessorEditor> window (plugin->createEditorIfNeeded());
    ASSERT_NE (window, nullptr);
    window->addToDesktop (0, parent.handle());
    window->setVisible (true);
    ASSERT_TRUE (runMessagesUntil ([&] { return swaps.load() > swapsBeforeOpening + 2; }, 10000))
        << "the display animates when shown";
    // The plug-in's window brought the GL driver in; it stays, so that the leak check can read what it holds.
    keepGLDriverLoaded();

    // Without a window manager nothing minimises a window on request; this does what a window manager does.
    const Hiding hidings[] = {
        { "unmapped", [] (ParentXWindow& p) { p.unmap(); }, [] (ParentXWindow& p) { p.map(); } },
        { "minimised", [] (ParentXWindow& p) { p.minimise(); }, [] (ParentXWindow& p) { p.restore(); } },
    };

    for (const auto& hiding : hidings)
    {
        SCOPED_TRACE (hiding.name);
        hiding.hide (parent);
        // The animation stops at its next tick.
        runUntilNoFrameFor (500);

        // A frame asked for just before hiding may still be drawn (one was seen under the thread checker on a
        // loaded machine); an animation going on would draw twenty.
        const auto swapsWhenHidden = swaps.load();
        runMessagesFor (1000);
        EXPECT_LE (swaps.load() - swapsWhenHidden, 1) << "frames drawn into the hidden window";

        // The first frame waits for the framework's paint of the face that the window's exposure brings.
        const auto swapsBeforeShowing = swaps.load();
        hiding.show (parent);
        EXPECT_TRUE (runMessagesUntil ([&] { return swaps.load() > swapsBeforeShowing; }, paintingDeadlineMs (200)))
            << "no frame within " << paintingDeadlineMs (200) << " ms of showing the window again";
        EXPECT_TRUE (runMessagesUntil ([&] { return swaps.load() > swapsBeforeShowing + 2; }, 10000))
            << "the animation goes on";
    }

    window.reset();
    runMessagesFor (10);
    plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Deliverables, WindowHiddenByTheHost, testing::ValuesIn (deliverables),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.label); });
