#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace WindowVisibility
{
// Whether the window holding this component can be seen now: the component shows, its window is not minimised, and
// the window system draws that window on the screen. The last part is what a host changes behind the framework's
// back when it hides a plug-in window by hiding one of its own windows around it. Message thread only.
bool canBeSeen (const juce::Component& component);
} // namespace WindowVisibility
