/*
 * Draws the key-shaped button images, each one a transparent ARGB image holding a key from
 * drawKey. The lamp or legend on top is placed on the key rectangle, moved down 1 px while the key
 * is on. lampKey serves the four lamp switches, which differ only in image size, key rectangle and
 * lamp width. The bounce switch adds a zigzag legend on top of its lamp key. The menu and preset
 * buttons draw their own key with lines and a word, or a chevron.
 */
#include "Controls.h"
#include "Engraving.h"
#include "Palette.h"

namespace artwork
{
namespace
{
using juce::Rectangle;

// One corner radius is shared by every key image.
constexpr float keyCorner = 5.0f;

juce::Image lampKey (int width, int height, Rectangle<float> key, float lampWidth, bool on)
{
    // The image starts cleared, so everything outside the key stays transparent.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    drawKey (g, key, keyCorner, on);

    const auto face = on ? key.translated (0.0f, 1.0f) : key;
    // The lamp is 6 px tall and lampWidth wide, centred across the face 11 px below its top.
    drawLamp (g, Rectangle<float> (lampWidth, 6.0f).withCentre ({ face.getCentreX(), face.getY() + 11.0f }), on);
    return image;
}
} // namespace

juce::Image makeBeatsSwitch (bool on)
{
    return lampKey (96, 64, { 6.0f, 4.0f, 84.0f, 36.0f }, 40.0f, on);
}

juce::Image makeDrySwitch (bool on)
{
    return lampKey (72, 60, { 6.0f, 4.0f, 60.0f, 34.0f }, 30.0f, on);
}

juce::Image makeCrossSwitch (bool on)
{
    return lampKey (128, 90, { 10.0f, 6.0f, 108.0f, 48.0f }, 56.0f, on);
}

juce::Image makeBounceSwitch (bool on)
{
    // The top of this image lies under the beats switch's label, so the key starts lower.
    const Rectangle<float> key { 10.0f, 22.0f, 108.0f, 62.0f };
    // A second Graphics draws the legend onto the image lampKey returned.
    auto image = lampKey (128, 112, key, 56.0f, on);
    juce::Graphics g (image);
    const auto face = on ? key.translated (0.0f, 1.0f) : key;

    // An echo bouncing between the left and the right channel.
    const auto top = face.getY() + 26.0f, bottom = face.getY() + 48.0f;
    const auto left = face.getX() + 20.0f, right = face.getRight() - 20.0f;
    const auto colour = keyLegend (on);
    g.setColour (colour);
    // Two 2-px bars stand just outside the path's ends, reaching 2 px past top and bottom.
    g.fillRect (Rectangle<float> (left - 5.0f, top - 2.0f, 2.0f, bottom - top + 4.0f));
    g.fillRect (Rectangle<float> (right + 3.0f, top - 2.0f, 2.0f, bottom - top + 4.0f));

    juce::Path bounce;
    bounce.startNewSubPath (left, top);
    const int legs = 4;

    for (int i = 1; i <= legs; ++i)
    {
        const auto x = left + (right - left) * (float) i / (float) legs;
        // Odd points drop to the bottom and even points return to the top, so four legs end at the
        // top again.
        bounce.lineTo (x, i % 2 == 1 ? bottom : top);
    }

    g.strokePath (bounce, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    for (int i = 0; i <= legs; ++i)
    {
        const auto x = left + (right - left) * (float) i / (float) legs;
        // The radius falls from 2.6 at the first point to 1.2 at the fifth.
        const auto radius = 2.6f - 0.35f * (float) i; // each repeat a little softer
        g.fillEllipse (Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre ({ x, i % 2 == 1 ? bottom : top }));
    }

    return image;
}

juce::Image makeMenuButton (const Typefaces& type, bool on)
{
    juce::Image image (juce::Image::ARGB, 128, 52, true);
    juce::Graphics g (image);
    const Rectangle<float> key { 3.0f, 3.0f, 122.0f, 45.0f };
    drawKey (g, key, keyCorner, on);
    const auto face = on ? key.translated (0.0f, 1.0f) : key;
    const auto colour = keyLegend (on);

    // Three lines, then the word.
    g.setColour (colour);

    // Three bars 6 px apart, at 7 px above the face's centre, 1 px above and 5 px below.
    for (int i = 0; i < 3; ++i)
        g.fillRoundedRectangle (Rectangle<float> (face.getX() + 24.0f, face.getCentreY() - 7.0f + 6.0f * (float) i,
                                                  16.0f, 2.2f),
                                1.0f);

    // The word starts 50 px into the face, left-aligned on its vertical centre.
    drawText (g, type.labelFont (11.0f, 0.2f), "MENU", { face.getX() + 50.0f, face.getCentreY() }, Align::left,
              colour);
    return image;
}

juce::Image makePresetButton (bool up, bool on)
{
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (image);
    const Rectangle<float> key { 3.0f, 3.0f, 34.0f, 33.0f };
    drawKey (g, key, keyCorner, on);
    const auto face = on ? key.translated (0.0f, 1.0f) : key;

    // A chevron pointing to the next (right) or previous (left) program.
    const auto c = face.getCentre();
    // Flipping the sign mirrors the chevron. Up puts the tip at c.x + 3.5, pointing right, and
    // down puts it at c.x - 3.5.
    const auto direction = up ? 1.0f : -1.0f;
    juce::Path chevron;
    // The chevron spans 7 px across and 14 px top to bottom.
    chevron.startNewSubPath (c.x - 3.5f * direction, c.y - 7.0f);
    chevron.lineTo (c.x + 3.5f * direction, c.y);
    chevron.lineTo (c.x - 3.5f * direction, c.y + 7.0f);
    g.setColour (keyLegend (on));
    g.strokePath (chevron, juce::PathStrokeType (2.4f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
    return image;
}
} // namespace artwork
