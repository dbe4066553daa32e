#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A plain X window that the test owns, as a host's own window around a plug-in window: the framework has no
// component for it. A component put on the desktop inside it is hidden and shown again by unmapping and mapping
// this window, behind the framework's back. Made on the framework's X connection, so the framework's message loop
// sees its events (and drops them, as they are for no window of its own). Message thread only.
class ParentXWindow
{
public:
    ParentXWindow (int width, int height);
    ~ParentXWindow();

    // The native parent handle for juce::Component::addToDesktop.
    void* handle() const noexcept;

    // Each change has reached the X server when these return.
    void map();
    void unmap();
    // What a window manager does to a window it minimises: marks it iconic (WM_STATE) and unmaps it. Without a
    // window manager, as on the test display, asking for that (XIconifyWindow) changes nothing.
    void minimise();
    // Back from either: marked normal, mapped.
    void restore();

    // The same minimising, done to a window of the framework's own (a top-level peer). Under a window manager the
    // framework reads such a window as minimised; on a bare X server it does not (it looks the WM_STATE property
    // up only if that exists when it starts), and only the unmapping shows.
    static void minimiseWindow (void* nativeHandle);
    static void restoreWindow (void* nativeHandle);

private:
    unsigned long window = 0;

    JUCE_DECLARE_NON_COPYABLE (ParentXWindow)
};
