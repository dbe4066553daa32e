/*
 * Loads the label and product typefaces from font files in the resource folder and turns a
 * requested capital height into a font height. The constructor measures each typeface's
 * capital-to-font-height ratio once, and make divides by that ratio for every font asked for. Both
 * ratios stay 1.0 unless both files load.
 */
#include "Typefaces.h"

namespace artwork
{
Typefaces::Typefaces (const juce::File& resourceFolder)
    : label (load (resourceFolder.getChildFile ("NotoSansJP-Medium.ttf"))),
      product (load (resourceFolder.getChildFile ("DoppioOne-Regular.ttf")))
{
    if (loaded())
    {
        labelCapRatio = capHeightPerUnit (label);
        productCapRatio = capHeightPerUnit (product);
    }
}

juce::Typeface::Ptr Typefaces::load (const juce::File& file)
{
    juce::MemoryBlock data;

    // A missing, unreadable or empty file yields null, which makes loaded() false.
    if (! file.loadFileAsData (data) || data.isEmpty())
        return nullptr;

    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

float Typefaces::capHeightPerUnit (const juce::Typeface::Ptr& typeface)
{
    // Measured on the outline of "H" at a font height of 100.
    const juce::Font font (typeface);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font.withHeight (100.0f), "H", 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath (outline);
    const auto height = outline.getBounds().getHeight();
    // An "H" outline 72 units tall gives 0.72; an empty outline falls back to 0.7.
    return height > 0.0f ? height / 100.0f : 0.7f;
}

juce::Font Typefaces::make (const juce::Typeface::Ptr& typeface, float capRatio, float capHeight, float tracking)
{
    juce::Font font (typeface);
    // For example, a cap height of 7 with ratio 0.7 gives a font height of 10.
    font.setHeight (capHeight / capRatio);
    font.setExtraKerningFactor (tracking);
    return font;
}

juce::Font Typefaces::labelFont (float capHeight, float tracking) const
{
    return make (label, labelCapRatio, capHeight, tracking);
}

juce::Font Typefaces::productFont (float capHeight, float tracking) const
{
    return make (product, productCapRatio, capHeight, tracking);
}
} // namespace artwork
