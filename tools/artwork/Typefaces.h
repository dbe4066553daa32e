#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// The two embedded typefaces, read from the resource folder the images are written to. Fonts are asked for by the
// height of their capitals in pixels, which is what a label on a panel is measured by.
class Typefaces
{
public:
    explicit Typefaces (const juce::File& resourceFolder);

    bool loaded() const { return label != nullptr && product != nullptr; }

    juce::Font labelFont (float capHeight, float tracking = 0.0f) const;
    juce::Font productFont (float capHeight, float tracking = 0.0f) const;

private:
    static juce::Typeface::Ptr load (const juce::File& file);
    static float capHeightPerUnit (const juce::Typeface::Ptr& typeface);
    static juce::Font make (const juce::Typeface::Ptr& typeface, float capRatio, float capHeight, float tracking);

    juce::Typeface::Ptr label, product;
    float labelCapRatio = 1.0f, productCapRatio = 1.0f;
};
} // namespace artwork
