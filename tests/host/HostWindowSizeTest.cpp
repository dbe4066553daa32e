// The plug-in's window as hosts size and show it: opened, resized, closed and opened again through JUCE's own VST3 and
// VST2 hosting on the built deliverables, with the host's size negotiation and the VST2 editor rectangle, and its
// first picture read back from the X server.
#include <gtest/gtest.h>

#include "tests/support/GLDriverResidency.h"

// The VST2 interface as a host calls it, for the editor rectangle that JUCE's hosting keeps to itself.
#include <pluginterfaces/vst2.x/aeffectx.h>

// The X functions, to read back what the plug-in's own windows show.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_audio_processors/juce_audio_processors.h>

#include "tests/host/HostedDeliverables.h"
#include "tests/support/WindowPixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

namespace
{
constexpr int animateParameter = 19;

// The window's width for a height: the background's 1024 by 1200 at the fixed ratio, to the nearest pixel.
int widthFor (int height) { return juce::roundToInt (height * double (1024.0f / 1200.0f)); }

class HostedWindow : public testing::TestWithParam<Deliverable>
{
protected:
    void SetUp() override
    {
        format = GetParam().makeFormat();
        juce::PluginDescription description;
        ASSERT_TRUE (findThePlugin (*format, GetParam().path, description)) << "no plug-in found in " << GetParam().path;

        juce::String error;
        plugin = format->createInstanceFromDescription (description, 48000.0, 512, error);
        ASSERT_NE (plugin, nullptr) << error;

        // A still display: one frame per opening, and a picture that only changes when something changes.
        plugin->getParameters()[animateParameter]->setValueNotifyingHost (0.0f);
    }

    void TearDown() override
    {
        close();
        plugin.reset();
    }

    bool isVst3() const { return juce::String (GetParam().label) == "VST3"; }

    // The host's window for the plug-in, on the desktop as a host shows it. The plug-in sizes it while it opens.
    void open()
    {
        window.reset (plugin->createEditorIfNeeded());
        ASSERT_NE (window, nullptr);
        window->addToDesktop (0);
        window->setVisible (true);
        runMessagesFor (20);
        // The plug-in's window brought the GL driver in; it stays, so that the leak check can read what it holds.
        keepGLDriverLoaded();
    }

    void close()
    {
        window.reset();
        runMessagesFor (5);
    }

    // The user resizes the host's window: a VST3 host offers the size to the view (checkSizeConstraint) and then
    // sets it (onSize); a VST2 host resizes the plug-in's window, which the plug-in follows at the host's next idle
    // call (every 20 ms), telling the host its editor's size.
    void resizeAsTheHost (int width, int height)
    {
        if (isVst3())
        {
            window->setSize (width, height);
            return;
        }

        // JUCE's VST2 host takes the plug-in's window in hand at one of its idle calls after opening, late on a busy
        // machine; a resize before that never reaches the plug-in. So the host's window is resized again, through
        // a pixel less, until the plug-in has taken the size up.
        runMessagesFor (60);
        const auto agreed = [&] {
            return vst2EditorRect() == window->getLocalBounds() && vst2WindowBounds() == window->getLocalBounds();
        };
        const auto end = juce::Time::getMillisecondCounter() + 10000;
        for (int attempt = 0; juce::Time::getMillisecondCounter() < end; ++attempt)
        {
            if (attempt > 0)
                window->setSize (width, height - 1);
            window->setSize (width, height);
            const auto settled = juce::Time::getMillisecondCounter() + 500;
            do
                runMessagesFor (10);
            while (! agreed() && juce::Time::getMillisecondCounter() < settled);
            if (agreed())
                return;
        }
    }

    std::unique_ptr<juce::XmlElement> stateElement() const { return stateElementOf (*plugin); }

    // The height the plug-in stores.
    int storedHeight() const
    {
        const auto state = stateElement();
        EXPECT_NE (state, nullptr);
        return state != nullptr ? state->getIntAttribute ("uiHeight", -1) : -1;
    }

    // A VST2 host restores a chunk that carries a height: the open editor takes it and tells the host its size.
    void restoreWithHeight (int height)
    {
        auto state = stateElement();
        ASSERT_NE (state, nullptr);
        state->setAttribute ("uiHeight", height);
        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (*state, chunk);
        auto* fx = effect();
        fx->dispatcher (fx, effSetChunk, 0, juce::pointer_sized_int (chunk.getSize()), chunk.getData(), 0.0f);
    }

    AEffect* effect() const
    {
        struct EffectOf : public juce::ExtensionsVisitor
        {
            void visitVSTClient (const VSTClient& client) override { effect = client.getAEffectPtr(); }
            AEffect* effect = nullptr;
        } vst;
        plugin->getExtensions (vst);
        return vst.effect;
    }

    // What the VST2 plug-in reports to a host that asks for its editor's rectangle.
    juce::Rectangle<int> vst2EditorRect() const
    {
        auto* fx = effect();
        ERect* rect = nullptr;
        fx->dispatcher (fx, effEditGetRect, 0, 0, &rect, 0.0f);
        if (rect == nullptr)
            return {};
        return { rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top };
    }

    // The VST2 plug-in's own X window, which it places in the host's.
    juce::Rectangle<int> vst2WindowBounds() const
    {
        auto* x = juce::X11Symbols::getInstance();
        auto* display = juce::XWindowSystem::getInstance()->getDisplay();
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        x->xQueryTree (display, (::Window) window->getWindowHandle(), &root, &parent, &children, &count);
        juce::Rectangle<int> bounds;
        if (count == 1)
        {
            int px = 0, py = 0;
            unsigned int w = 0, h = 0, border = 0, depth = 0;
            x->xGetGeometry (display, children[0], &root, &px, &py, &w, &h, &border, &depth);
            bounds = { px, py, int (w), int (h) };
        }
        if (children != nullptr)
            x->xFree (children);
        EXPECT_EQ (count, 1u) << "the plug-in's window in the host's";
        return bounds;
    }

    // The host's window and the plug-in's agree on a size of the fixed ratio, and the plug-in stores its height.
    void expectWindowOfHeight (int height, const char* when, int stored = -1)
    {
        SCOPED_TRACE (when);
        ASSERT_EQ (window->getWidth(), widthFor (height));
        ASSERT_EQ (window->getHeight(), height);
        ASSERT_EQ (storedHeight(), stored < 0 ? height : stored);
        if (! isVst3())
        {
            ASSERT_EQ (vst2EditorRect(), window->getLocalBounds());
            ASSERT_EQ (vst2WindowBounds(), window->getLocalBounds());
        }
    }

    // Whether another window on the display (other tests share it) lies over the host's window.
    bool isCovered() const
    {
        auto* x = juce::X11Symbols::getInstance();
        auto* display = juce::XWindowSystem::getInstance()->getDisplay();
        const auto handle = (::Window) window->getWindowHandle();
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        x->xQueryTree (display, x->xDefaultRootWindow (display), &root, &parent, &children, &count);

        XWindowAttributes attributes {};
        x->xGetWindowAttributes (display, handle, &attributes);
        const juce::Rectangle<int> ours (attributes.x, attributes.y, attributes.width, attributes.height);

        bool covered = false, above = false;
        for (unsigned int i = 0; i < count && ! covered; ++i) // bottom to top
        {
            if (children[i] == handle)
                above = true;
            else if (above && x->xGetWindowAttributes (display, children[i], &attributes) != 0)
            {
                const juce::Rectangle<int> theirs (attributes.x, attributes.y, attributes.width, attributes.height);
                covered = attributes.map_state == IsViewable && ours.intersects (theirs);
            }
        }
        if (children != nullptr)
            x->xFree (children);
        return covered;
    }

    // What the X server shows of the host's window, the plug-in's windows inside it included, read when no other
    // window covers it before or after (windows of other tests on the display come and go).
    juce::Image picture() const
    {
        auto* x = juce::X11Symbols::getInstance();
        auto* display = juce::XWindowSystem::getInstance()->getDisplay();
        const auto handle = (::Window) window->getWindowHandle();
        const int w = window->getWidth(), h = window->getHeight();
        for (int attempt = 0; attempt < 300; ++attempt)
        {
            // Windows of other tests open at the same place: bring ours to the top (mapping a mapped window raises
            // it), and let the plug-in draw what was covered before it is read.
            x->xMapRaised (display, handle);
            runMessagesFor (100);
            if (! isCovered())
            {
                auto image = readWindowPixels (window->getWindowHandle(), { w, h });
                if (! image.isValid())
                    break;
                if (! isCovered())
                    return image;
            }
        }
        ADD_FAILURE() << "the window could not be read back";
        return juce::Image (juce::Image::RGB, w, h, false);
    }

    void expectNoFloaterAtOpening (const std::function<void()>& beforeOpening);

    std::unique_ptr<juce::AudioPluginFormat> format;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> window;
};

class HostedVst2Window : public HostedWindow {};
} // namespace

// A host resizes the window, closes it and opens it again: the size and the stored height never change, for heights
// across the range, widths that round up and down alike. A window that reopens at the size it was left at, storing
// the same height, opens the same way every time after; three times over for a height whose window came back a pixel
// smaller at every opening. (Each opening here is a real window with its OpenGL display, which costs seconds under the
// sanitizers; the editor's own tests reopen a window ten times.)
TEST_P (HostedWindow, ReopensAtTheSizeTheHostLeftIt)
{
    open();
    // Nothing the host does at opening is a resize: no height is stored yet.
    expectWindowOfHeight (512, "the first opening, with no stored height", 0);

    for (const int height : { 375, 600, 745, 937, 938, 971, 1200, 512 })
    {
        SCOPED_TRACE (height);
        resizeAsTheHost (widthFor (height), height);
        expectWindowOfHeight (height, "resized");

        for (int i = 0; i < (height == 745 ? 3 : 1); ++i)
        {
            close();
            open();
            expectWindowOfHeight (height, "reopened");
        }
    }
}

// A size the host offers off the ratio, or beyond the limits, is fitted to them: the largest size of the ratio
// within it, which the host's window takes, the plug-in stores, and the next opening keeps. A VST3 host negotiates
// it with the view; a VST2 host sets the plug-in's window, for instance a few pixels taller than the plug-in asked.
TEST_P (HostedWindow, FitsASizeTheHostOffersToTheRatio)
{
    const struct
    {
        int width, height, fittedHeight;
    } offers[] = {
        { 437, 518, 512 }, { 800, 971, 938 }, { 1000, 900, 900 }, { 200, 200, 375 }, { 2000, 2000, 1200 },
    };

    open();
    resizeAsTheHost (widthFor (600), 600);
    for (const auto& offer : offers)
    {
        SCOPED_TRACE (juce::String (offer.width) + " x " + juce::String (offer.height));
        resizeAsTheHost (offer.width, offer.height);
        expectWindowOfHeight (offer.fittedHeight, "offered");
        close();
        open();
        expectWindowOfHeight (offer.fittedHeight, "reopened");
    }
}

// Every height in range is taken exactly and stored, and the host's window follows. The VST3 host offers each size
// as it does when its window is resized: its negotiation with the view rounds no height away. The VST2 host restores
// a chunk with each height, which the open editor takes and reports (quicker than resizing the plug-in's window
// through the X server, which the tests above do).
TEST_P (HostedWindow, KeepsEveryHeightInRangeExactly)
{
    open();
    for (int height = 375; height <= 1200; ++height)
    {
        if (isVst3())
            window->setSize (widthFor (height), height);
        else
            restoreWithHeight (height);

        ASSERT_EQ (window->getWidth(), widthFor (height)) << height;
        ASSERT_EQ (window->getHeight(), height) << height;
        ASSERT_EQ (storedHeight(), height) << height;
    }
}

// The window just opened, with the mouse away from it and no value changed since: no value floater. What it shows
// is compared, pixel for pixel, with what it shows once the floater is surely hidden (the plug-in hides it when the
// host saves its state). `beforeOpening` is what the host does between a first opening and the one looked at.
void HostedWindow::expectNoFloaterAtOpening (const std::function<void()>& beforeOpening)
{
    auto* x = juce::X11Symbols::getInstance();
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    x->xWarpPointer (display, None, x->xDefaultRootWindow (display), 0, 0, 0, 0, 1279, 1023);
    x->xSync (display, False);

    // Pixels that differ clearly between two pictures, over the controls below the display, where a floater shows
    // (the display draws on its own render thread, at its own pace; with its animation off its picture does not
    // change once drawn). The floater covers some 700 pixels of the window at this size in its own dark red; a
    // meter repainted through a different clip may shift a few edge pixels slightly.
    const auto differingPixels = [this] (const juce::Image& a, const juce::Image& b, juce::Rectangle<int>& where) {
        const int displayBottom = 426 * window->getWidth() / 1024 + 1;
        int count = 0;
        for (int py = displayBottom; py < a.getHeight(); ++py)
            for (int px = 0; px < a.getWidth(); ++px)
            {
                const auto pa = a.getPixelAt (px, py), pb = b.getPixelAt (px, py);
                const int difference = std::max ({ std::abs (pa.getRed() - pb.getRed()),
                                                   std::abs (pa.getGreen() - pb.getGreen()),
                                                   std::abs (pa.getBlue() - pb.getBlue()) });
                if (difference > 24)
                    where = count++ == 0 ? juce::Rectangle<int> (px, py, 1, 1) : where.getUnion ({ px, py, 1, 1 });
            }
        return count;
    };
    constexpr int fewPixels = 100;

    // A first opening takes in whatever the host did before (a saved or restored state makes the plug-in hide the
    // floater at its first timer tick); the window that the host opens again starts from a settled plug-in.
    open();
    runMessagesFor (300);
    close();
    beforeOpening();
    open();

    // What the window shows once the face is drawn and has not changed for a while.
    const auto drawn = [] (const juce::Image& image) {
        int lit = 0;
        for (int py = image.getHeight() / 2; py < image.getHeight(); ++py)
            for (int px = 0; px < image.getWidth(); ++px)
                lit += (image.getPixelAt (px, py).getARGB() & 0xffffff) != 0;
        return lit > image.getWidth() * image.getHeight() / 4;
    };
    auto first = picture();
    for (int unchanged = 0, i = 0; unchanged < 3 && i < 100; ++i)
    {
        runMessagesFor (100);
        auto now = picture();
        juce::Rectangle<int> where;
        unchanged = drawn (now) && differingPixels (first, now, where) < fewPixels ? unchanged + 1 : 0;
        first = now;
    }
    ASSERT_TRUE (drawn (first)) << "the window was never drawn";

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    runMessagesFor (300);

    juce::Rectangle<int> where;
    EXPECT_LT (differingPixels (first, picture(), where), fewPixels)
        << "pixels that changed, within " << where.toString();
}

// A VST3 host builds the view on its own thread before it attaches it, while the plug-in's message thread is its
// own (as after every closing); the controls get their first values after the window is built.
TEST_P (HostedWindow, OpensWithoutAFloater)
{
    expectNoFloaterAtOpening ([] {});
}

// A VST2 host that asks for the editor's rectangle on one thread and opens the editor on another: the plug-in's
// message thread is then the first, and the editor opened on the second gets its first values later.
TEST_P (HostedVst2Window, OpensWithoutAFloaterWhenItsSizeWasAskedOnAnotherThread)
{
    expectNoFloaterAtOpening ([this] { std::thread ([this] { vst2EditorRect(); }).join(); });
}

INSTANTIATE_TEST_SUITE_P (Deliverables, HostedWindow, testing::ValuesIn (deliverables),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.label); });
INSTANTIATE_TEST_SUITE_P (Deliverable, HostedVst2Window, testing::Values (deliverables[1]),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.label); });
