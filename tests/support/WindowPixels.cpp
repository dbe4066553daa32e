/*
 * Reads an area of an X window back with XGetImage on the framework's display connection, then
 * copies it pixel by pixel into an opaque RGB image.
 */
#include <juce_core/system/juce_TargetPlatform.h>

#if JUCE_LINUX || JUCE_BSD

 // The framework's X11 declarations, before anything includes the framework without them.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
 #include <juce_gui_basics/juce_gui_basics.h>

 #include "tests/support/WindowPixels.h"

juce::Image readWindowPixels (void* nativeHandle, juce::Rectangle<int> area)
{
    auto* x = juce::X11Symbols::getInstance();
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    const auto window = (::Window) reinterpret_cast<juce::pointer_sized_uint> (nativeHandle);

    // The lock covers both the server read and the copy, because both use the shared connection.
    const juce::XWindowSystemUtilities::ScopedXLock xLock;
    auto* xImage = x->xGetImage (display, window, area.getX(), area.getY(), (unsigned int) area.getWidth(),
                                 (unsigned int) area.getHeight(), AllPlanes, ZPixmap);
    // A null result, such as for a window that is not viewable, gives an invalid image.
    if (xImage == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    {
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        for (int py = 0; py < area.getHeight(); ++py)
            for (int px = 0; px < area.getWidth(); ++px)
                pixels.setPixelColour (px, py, juce::Colour (0xff000000 | juce::uint32 (XGetPixel (xImage, px, py))));
    }

    // This frees the image that XGetImage allocated, after the copy is complete.
    XDestroyImage (xImage);
    return image;
}

#endif
