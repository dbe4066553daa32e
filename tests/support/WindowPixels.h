#pragma once

#include <juce_graphics/juce_graphics.h>

// What the X server shows now in an area of a window (in its pixels), the windows inside it included, as an opaque
// RGB image of the area's size. Parts that other windows cover read as those windows. An invalid image when the
// window cannot be read (it is not viewable). Message thread only, as it uses the framework's X connection.
juce::Image readWindowPixels (void* nativeHandle, juce::Rectangle<int> area);
