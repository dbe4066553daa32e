/*
 * Creates, maps, unmaps and destroys a bare X window on the framework's own display connection. It
 * can also fake a window manager's minimise and restore on any window: it writes WM_STATE, then
 * unmaps or maps the window. Every X call runs under the framework's X lock. Each public method
 * ends in an XSync, so the server has handled the change by the time the call returns.
 */
#include <juce_core/system/juce_TargetPlatform.h>

#if JUCE_LINUX || JUCE_BSD

 // The framework's X11 declarations, before anything includes the framework without them.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
 #include "tests/support/ParentXWindow.h"

namespace
{
::Display* display()
{
    // The desktop opens the display and binds the X functions first.
    juce::Desktop::getInstance();
    return juce::XWindowSystem::getInstance()->getDisplay();
}

juce::X11Symbols& x11()
{
    return *juce::X11Symbols::getInstance();
}

// Writes ICCCM's WM_STATE (state, icon window) as a window manager does.
void setWmState (::Window window, long state)
{
    const juce::XWindowSystemUtilities::ScopedXLock xLock;
    const auto wmState = x11().xInternAtom (display(), "WM_STATE", False);
    // With format 32, Xlib takes the items as longs, hence the long array. The final count of 2 is
    // a number of items, not bytes. An icon window of 0 means none.
    const long data[] = { state, 0 };
    x11().xChangeProperty (display(), window, wmState, wmState, 32, PropModeReplace,
                           reinterpret_cast<const unsigned char*> (data), 2);
}

void mapOrUnmap (::Window window, bool shouldBeMapped)
{
    const juce::XWindowSystemUtilities::ScopedXLock xLock;

    if (shouldBeMapped)
        x11().xMapWindow (display(), window);
    else
        x11().xUnmapWindow (display(), window);

    // XSync waits until the server has processed the request, so a test can check the window's
    // state straight after.
    x11().xSync (display(), False);
}
} // namespace

ParentXWindow::ParentXWindow (int width, int height)
{
    auto* d = display();
    const juce::XWindowSystemUtilities::ScopedXLock xLock;
    const auto root = x11().xRootWindow (d, x11().xDefaultScreen (d));
    // Setting CWBackPixel with value 0 gives the window a solid background pixel, so exposed areas
    // get filled instead of being left undefined.
    XSetWindowAttributes attributes {};
    attributes.background_pixel = 0;
    // The window is a child of the root at 0,0 with no border, and it copies the root's depth and
    // visual.
    window = x11().xCreateWindow (d, root, 0, 0, (unsigned int) width, (unsigned int) height, 0, CopyFromParent,
                                  InputOutput, nullptr, CWBackPixel, &attributes);
    // The window is mapped on construction, so it is viewable as soon as the object exists.
    x11().xMapWindow (d, window);
    x11().xSync (d, False);
}

ParentXWindow::~ParentXWindow()
{
    const juce::XWindowSystemUtilities::ScopedXLock xLock;
    x11().xDestroyWindow (display(), window);
    x11().xSync (display(), False);
}

void* ParentXWindow::handle() const noexcept
{
    // The X window id is an integer carried in a pointer. minimiseWindow and restoreWindow convert
    // it back the same way.
    return reinterpret_cast<void*> (window);
}

void ParentXWindow::map()
{
    mapOrUnmap (window, true);
}

void ParentXWindow::unmap()
{
    mapOrUnmap (window, false);
}

void ParentXWindow::minimise()
{
    minimiseWindow (handle());
}

void ParentXWindow::restore()
{
    restoreWindow (handle());
}

void ParentXWindow::minimiseWindow (void* nativeHandle)
{
    const auto w = (::Window) reinterpret_cast<juce::pointer_sized_uint> (nativeHandle);
    // The property is written before the unmap, so the window already reads as iconic by the time
    // the unmap reaches the server.
    setWmState (w, IconicState);
    mapOrUnmap (w, false);
}

void ParentXWindow::restoreWindow (void* nativeHandle)
{
    const auto w = (::Window) reinterpret_cast<juce::pointer_sized_uint> (nativeHandle);
    setWmState (w, NormalState);
    mapOrUnmap (w, true);
}

#endif
