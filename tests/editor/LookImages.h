#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

// Image helpers shared by the look tests: paint into images and find what was drawn.
namespace LookImages
{
// An opaque ARGB image of the given size filled with one colour.
inline juce::Image filledImage (int width, int height, juce::Colour fill)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics (image).fillAll (fill);
    return image;
}

// The component with its children, painted as the screen would show it over the given fill.
inline juce::Image paintedOver (juce::Component& component, juce::Colour fill)
{
    auto image = filledImage (component.getWidth(), component.getHeight(), fill);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

// The largest difference between two colours in any channel, alpha included.
inline int distance (juce::Colour a, juce::Colour b)
{
    return std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()) });
}

// `top` composited over the opaque colour `under`.
inline juce::Colour over (juce::Colour under, juce::Colour top)
{
    return under.overlaidWith (top);
}

using PixelTest = std::function<bool (juce::Colour)>;

// A test for pixels that differ from the background by more than a trace of antialiasing.
inline PixelTest differsFrom (juce::Colour background, int tolerance = 8)
{
    return [=] (juce::Colour pixel) { return distance (pixel, background) > tolerance; };
}

// The smallest rectangle holding every pixel of the region that passes the test; empty when none does.
inline juce::Rectangle<int> boundsOf (const juce::Image& image, const PixelTest& test,
                                      juce::Rectangle<int> region = {})
{
    region = region.isEmpty() ? image.getBounds() : region.getIntersection (image.getBounds());

    int left = region.getRight(), top = region.getBottom(), right = region.getX(), bottom = region.getY();

    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (test (image.getPixelAt (x, y)))
            {
                left = std::min (left, x);
                right = std::max (right, x + 1);
                top = std::min (top, y);
                bottom = std::max (bottom, y + 1);
            }

    return right > left ? juce::Rectangle<int>::leftTopRightBottom (left, top, right, bottom)
                        : juce::Rectangle<int>();
}

// The number of separate bands of rows that hold passing pixels: the lines of a text.
inline int rowBands (const juce::Image& image, const PixelTest& test)
{
    int bands = 0;
    bool previousRowInked = false;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        bool inked = false;
        for (int x = 0; x < image.getWidth() && ! inked; ++x)
            inked = test (image.getPixelAt (x, y));

        if (inked && ! previousRowInked)
            ++bands;
        previousRowInked = inked;
    }

    return bands;
}

// The pixel bounds that a text's outlines cover when laid out as the framework fits text into an area.
inline juce::Rectangle<int> fittedTextBounds (const juce::Font& font, const juce::String& text,
                                              juce::Rectangle<int> area, juce::Justification justification,
                                              int maximumLines, float minimumHorizontalScale = 0.0f)
{
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, text, (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                          (float) area.getHeight(), justification, maximumLines, minimumHorizontalScale);
    juce::Path outlines;
    glyphs.createPath (outlines);
    return outlines.getBounds().getSmallestIntegerContainer();
}

// Rectangles equal within a pixel on every edge: antialiasing may leave an outermost trace below the threshold.
inline bool nearlyEqual (juce::Rectangle<int> a, juce::Rectangle<int> b, int slack = 1)
{
    return std::abs (a.getX() - b.getX()) <= slack && std::abs (a.getY() - b.getY()) <= slack
           && std::abs (a.getRight() - b.getRight()) <= slack && std::abs (a.getBottom() - b.getBottom()) <= slack;
}

// The pixel that differs most from the background within a region: the fully covered ink of a line or glyph.
inline juce::Colour strongestInk (const juce::Image& image, juce::Colour background, juce::Rectangle<int> region)
{
    auto strongest = background;
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (distance (image.getPixelAt (x, y), background) > distance (strongest, background))
                strongest = image.getPixelAt (x, y);
    return strongest;
}
} // namespace LookImages
