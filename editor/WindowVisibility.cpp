#include <juce_core/system/juce_TargetPlatform.h>

#if JUCE_LINUX || JUCE_BSD
 // The framework's X11 declarations, to ask the X server through the framework's own connection.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "editor/WindowVisibility.h"

namespace WindowVisibility
{
bool canBeSeen (const juce::Component& component)
{
    // The framework answers for the component's own visibility, its parents' and a minimised top-level window.
    if (! component.isShowing())
        return false;

   #if JUCE_LINUX || JUCE_BSD
    // A plug-in window is a child of a host's window. When the host unmaps its window, or a window manager
    // iconifies the host's top-level window, ours is no longer viewable, though the framework still shows it.
    auto* peer = component.getPeer();
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();

    if (peer == nullptr || display == nullptr)
        return false;

    XWindowAttributes attributes {};
    const juce::XWindowSystemUtilities::ScopedXLock xLock;

    // A window that is gone (its host destroyed it first) gives no attributes: it cannot be seen either.
    return juce::X11Symbols::getInstance()->xGetWindowAttributes (display, (::Window) peer->getNativeHandle(),
                                                                  &attributes)
               != 0
           && attributes.map_state == IsViewable;
   #else
    // Not tried on Windows and macOS: the framework's answer alone, as before there. A host that hides a window
    // around ours without the framework knowing still has the display drawn.
    return true;
   #endif
}
} // namespace WindowVisibility
