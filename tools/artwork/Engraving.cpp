/*
 * Turns text, keys, lamps and recesses into calls on a juce::Graphics for the background and
 * control images. Text is laid out once at the origin, measured from its glyph edges and drawn
 * through a translation that centres its capitals on the anchor. Keys, lamps and recesses are
 * rounded rectangles painted back to front, so the order of fills decides which layer covers
 * which.
 */
#include "Engraving.h"
#include "Palette.h"

namespace artwork
{
namespace
{
juce::GlyphArrangement arrange (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return glyphs;
}

// The outline height of a capital H serves as the cap height, so it follows the drawn glyph rather
// than the font's metrics.
float capHeightOf (const juce::Font& font)
{
    auto glyphs = arrange (font, "H");
    juce::Path outline;
    glyphs.createPath (outline);
    return outline.getBounds().getHeight();
}
} // namespace

float textWidth (const juce::Font& font, const juce::String& text)
{
    auto glyphs = arrange (font, text);

    if (glyphs.getNumGlyphs() == 0)
        return 0.0f;

    // The extra tracking after the last letter is not part of the text's width.
    return glyphs.getGlyph (glyphs.getNumGlyphs() - 1).getRight() - glyphs.getGlyph (0).getLeft()
         - font.getExtraKerningFactor() * font.getHeight();
}

void drawText (juce::Graphics& g, const juce::Font& font, const juce::String& text, juce::Point<float> anchor,
               Align align, juce::Colour colour, bool engraved)
{
    // Centred text 40 pixels wide on an anchor at x 100 starts at 80; right-aligned, it starts at
    // 60.
    const auto width = textWidth (font, text);
    auto x = anchor.x;

    if (align == Align::centre)
        x -= width * 0.5f;
    else if (align == Align::right)
        x -= width;

    // Capitals rise one cap height above the baseline, so half a cap height below anchor.y centres
    // them there: cap height 7 puts the baseline 3.5 pixels lower.
    const auto baseline = anchor.y + capHeightOf (font) * 0.5f;
    const auto glyphs = arrange (font, text);

    if (engraved)
    {
        // Drawn first, the shadow copy is covered by the main copy except for the row just below
        // the letters.
        g.setColour (palette::engravingShadow.withAlpha (0.85f));
        glyphs.draw (g, juce::AffineTransform::translation (x, baseline + 1.0f));
    }

    g.setColour (colour);
    glyphs.draw (g, juce::AffineTransform::translation (x, baseline));
}

void drawShadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, int radius, juce::Point<int> offset)
{
    juce::DropShadow (colour, radius, offset).drawForPath (g, path);
}

void drawRecess (juce::Graphics& g, juce::Rectangle<float> area, float corner)
{
    // The shadow fill drawn next covers this lowered highlight copy except for a one-pixel light
    // line along the bottom.
    g.setColour (palette::recessHighlight.withAlpha (0.55f));
    g.fillRoundedRectangle (area.translated (0.0f, 1.0f), corner);
    g.setColour (palette::recessShadow);
    g.fillRoundedRectangle (area, corner);

    const auto inner = area.reduced (1.0f);
    g.setGradientFill (juce::ColourGradient (palette::recess.darker (0.25f), inner.getX(), inner.getY(),
                                             palette::recess, inner.getX(), inner.getY() + 14.0f, false));
    g.fillRoundedRectangle (inner, juce::jmax (0.0f, corner - 1.0f));
}

juce::Colour keyLegend (bool lit)
{
    return lit ? palette::lampOn.brighter (0.2f) : palette::engraving.withMultipliedBrightness (0.8f);
}

void drawKey (juce::Graphics& g, juce::Rectangle<float> area, float corner, bool pressed)
{
    juce::Path body;
    body.addRoundedRectangle (area, corner);

    // The key stands in a dark well; the well's edge shows around the key when it is down.
    juce::Path well;
    // The well is one pixel larger all round; a pressed key shrinks half a pixel and drops one,
    // which uncovers the well along its top.
    well.addRoundedRectangle (area.expanded (1.0f), corner + 1.0f);
    g.setColour (palette::keyEdge);
    g.fillPath (well);

    auto key = pressed ? area.reduced (0.5f).translated (0.0f, 1.0f) : area;

    if (! pressed)
    {
        juce::Path cast;
        cast.addRoundedRectangle (key.reduced (1.0f), corner);
        drawShadow (g, cast, juce::Colours::black.withAlpha (0.7f), 4, { 0, 2 });
    }

    const auto top = pressed ? palette::keyTop.darker (0.35f) : palette::keyTop;
    const auto bottom = pressed ? palette::keyBottom.darker (0.25f) : palette::keyBottom;
    g.setGradientFill (juce::ColourGradient (top, key.getX(), key.getY(), bottom, key.getX(), key.getBottom(), false));
    g.fillRoundedRectangle (key, corner);

    // A bevel: light along the top edge, dark along the bottom.
    g.saveState();
    // Clipped to a strip the corner's height plus one, only the top of the light outline shows;
    // saveState and restoreState keep that clip to this outline.
    g.reduceClipRegion (key.withHeight (corner + 1.0f).toNearestInt());
    g.setColour (palette::keyHighlight.withAlpha (pressed ? 0.35f : 0.8f));
    g.drawRoundedRectangle (key.reduced (0.5f).translated (0.0f, 0.5f), corner, 1.0f);
    g.restoreState();
    g.setColour (palette::keyEdge.withAlpha (0.9f));
    g.drawRoundedRectangle (key.reduced (0.5f), corner, 1.0f);
}

void drawLamp (juce::Graphics& g, juce::Rectangle<float> area, bool lit)
{
    const auto corner = juce::jmin (area.getHeight(), area.getWidth()) * 0.5f;

    if (lit)
    {
        // Glow spilling onto the key.
        for (int ring = 6; ring >= 1; --ring)
        {
            // Rings from 9.6 pixels out down to 1.6, each at alpha 0.055, pile up toward the lamp:
            // a point 9 pixels out is covered once, one within 1.6 pixels six times.
            const auto spread = (float) ring * 1.6f;
            g.setColour (palette::lampGlow.withAlpha (0.055f));
            g.fillRoundedRectangle (area.expanded (spread), corner + spread);
        }
    }

    g.setColour (palette::keyEdge);
    g.fillRoundedRectangle (area.expanded (1.0f), corner + 1.0f);

    // Lit, a radial gradient from the centre out to the top-left corner; unlit, a vertical one,
    // lighter at the top.
    if (lit)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xfffff0c8), area.getCentreX(), area.getCentreY(),
                                                 palette::lampOn.darker (0.15f), area.getX(), area.getY(), true));
    }
    else
    {
        g.setGradientFill (juce::ColourGradient (palette::lampOff.brighter (0.25f), area.getCentreX(), area.getY(),
                                                 palette::lampOff.darker (0.5f), area.getCentreX(), area.getBottom(),
                                                 false));
    }

    g.fillRoundedRectangle (area, corner);

    // Glass reflection along the top.
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.35f : 0.12f));
    // Inset sideways by a fifth of the lamp's height, 35% of the height tall and a tenth of the
    // height below the top.
    g.fillRoundedRectangle (area.reduced (area.getHeight() * 0.2f, 0.0f).withHeight (area.getHeight() * 0.35f)
                                .translated (0.0f, area.getHeight() * 0.1f),
                            corner * 0.5f);
}
} // namespace artwork
