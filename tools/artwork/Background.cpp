/*
 * Paints the whole instrument face into one opaque RGB image. First a brushed panel texture is
 * written straight into the bitmap. Then one Graphics context draws the outline, the display
 * bezel, the recessed sections with their titles, every knob, the meter housing with its dimmed
 * segments and scale, the switch labels and the bottom strip. Every position comes from layout, so
 * the painters keep no state of their own. Only the echo-delay knob depends on the EchoScale
 * argument.
 */
#include "Background.h"
#include "Engraving.h"
#include "Layout.h"
#include "MeterArt.h"
#include "Palette.h"

#include <cmath>

namespace artwork
{
namespace
{
using juce::Point;
using juce::Rectangle;

// Charcoal with a fine horizontal brushed grain.
void paintPanel (juce::Image& image)
{
    // A fixed seed gives every render the same grain. Without it, two backgrounds rendered with
    // different scales would differ everywhere, and makeBeatTicks compares them pixel by pixel.
    juce::Random random (1971);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < image.getHeight(); ++y)
    {
        // The fraction runs from 0 on the top row to 1 on the bottom row. For 1200 rows, row 600
        // gets about 0.5.
        const auto base = palette::panelTop.interpolatedWith (palette::panelBottom,
                                                              (float) y / (float) (image.getHeight() - 1));
        // Each row as a whole is shifted by up to 1% brighter or darker.
        const auto rowTone = (random.nextFloat() - 0.5f) * 0.02f;
        auto streak = 0.0f;

        for (int x = 0; x < image.getWidth(); ++x)
        {
            // A leaky sum: each pixel keeps 93% of the streak and adds up to ±0.6%. Neighbouring
            // pixels therefore drift together into horizontal streaks, and the streak can never
            // exceed 0.006 / 0.07, about 0.086.
            streak = streak * 0.93f + (random.nextFloat() - 0.5f) * 0.012f;
            // On top of the row tone and the streak, each pixel gets its own noise of up to ±0.9%.
            const auto grain = 1.0f + rowTone + streak + (random.nextFloat() - 0.5f) * 0.018f;
            pixels.setPixelColour (x, y, base.withMultipliedBrightness (grain));
        }
    }
}

void paintDisplayBezel (juce::Graphics& g)
{
    const auto glass = layout::display.toFloat();
    // The bezel extends 10 px beyond the glass on every side.
    const auto bezel = glass.expanded (10.0f);

    // The shadow is painted first, so the bezel fill covers it.
    drawShadow (g, [&] { juce::Path p; p.addRoundedRectangle (bezel, 10.0f); return p; }(),
                juce::Colours::black.withAlpha (0.8f), 8, { 0, 3 });
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff34373d), 0.0f, bezel.getY(), juce::Colour (0xff16171a), 0.0f,
                                             bezel.getBottom(), false));
    g.fillRoundedRectangle (bezel, 10.0f);
    g.setColour (palette::keyHighlight.withAlpha (0.6f));
    // The outline is inset half a pixel, so the 1-pixel stroke falls on whole pixels just inside
    // the bezel's edge.
    g.drawRoundedRectangle (bezel.reduced (0.5f), 10.0f, 1.0f);

    // Inner lip, then the dark glass with a faint measuring grid.
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (glass.expanded (2.0f), 4.0f);
    g.setColour (palette::screen);
    g.fillRoundedRectangle (glass, 3.0f);

    // Saving the state keeps the grid and sheen clipped to the display, and restoring it leaves
    // the sections drawn later unclipped.
    g.saveState();
    g.reduceClipRegion (layout::display);
    g.setColour (palette::screenGrid);

    // Vertical grid lines start 20 px in and horizontal ones 9 px down, each set 48 px apart.
    for (auto x = glass.getX() + 20.0f; x < glass.getRight(); x += 48.0f)
        g.fillRect (Rectangle<float> (x, glass.getY(), 1.0f, glass.getHeight()));

    for (auto y = glass.getY() + 9.0f; y < glass.getBottom(); y += 48.0f)
        g.fillRect (Rectangle<float> (glass.getX(), y, glass.getWidth(), 1.0f));

    // The sheen fades from 5% white at the glass's top-left corner to transparent 420 px right and
    // 260 px down.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.05f), glass.getX(), glass.getY(),
                                             juce::Colours::transparentWhite, glass.getX() + 420.0f,
                                             glass.getY() + 260.0f, false));
    g.fillRect (glass);
    g.restoreState();
}

// Chooses whether a section title is followed by a rule line.
enum class Rule
{
    none,
    full
};

// A recessed section with its title in the top-left corner, followed by a rule where the controls leave room.
void paintSection (juce::Graphics& g, const Typefaces& type, Rectangle<float> area, const char* title,
                   Rule rule = Rule::full)
{
    drawRecess (g, area, 6.0f);

    if (title == nullptr)
        return;

    const auto font = type.labelFont (8.0f, 0.3f);
    // Without a rule, the title sits 2 px higher.
    const Point<float> anchor { area.getX() + 12.0f, area.getY() + (rule == Rule::full ? 13.0f : 11.0f) };
    drawText (g, font, title, anchor, Align::left, palette::accent);

    if (rule == Rule::none)
        return;

    // The rule runs from 10 px past the title to 12 px short of the right edge. For area x 10 and
    // width 390 with a 30-px title, the anchor is at 22, the rule starts at 62 and it is 388 - 62
    // = 326 px long.
    const auto lineStart = anchor.x + textWidth (font, title) + 10.0f;
    g.setColour (palette::accent.withAlpha (0.35f));
    g.fillRect (Rectangle<float> (lineStart, anchor.y, area.getRight() - 12.0f - lineStart, 1.0f));
}

// Housing of the two meters: the unlit segments show where the meters draw nothing.
void paintMeters (juce::Graphics& g, const Typefaces& type)
{
    // The housing spans both meters, plus 4 px on each side.
    const auto housing = layout::leftMeter.getUnion (layout::rightMeter).toFloat().expanded (4.0f, 4.0f);
    drawRecess (g, housing, 3.0f);
    g.setColour (juce::Colours::black);
    g.fillRect (housing.reduced (2.0f));

    // Every meter pixel is filled one by one with meter::pixel(false, x, y), dimmed to 17%
    // brightness.
    for (const auto& place : { layout::leftMeter, layout::rightMeter })
        for (int y = 0; y < place.getHeight(); ++y)
            for (int x = 0; x < place.getWidth(); ++x)
            {
                g.setColour (meter::pixel (false, x, y).withMultipliedBrightness (0.17f));
                g.fillRect (place.getX() + x, place.getY() + y, 1, 1);
            }

    // Segment j lights from -2.5 j dB; the marks stand at the segments nearest each ten decibels.
    const auto font = type.labelFont (5.5f);

    for (int tens = 0; tens <= 5; ++tens)
    {
        // Here 1 / 22 / 0.018 is about 2.525. So tens = 1 gives 10 / 2.525 ≈ 3.96, which rounds to
        // segment 4, and tens = 5 gives 19.8, which rounds to 20.
        const auto segment = juce::roundToInt (tens * 10.0 / (1.0 / 22.0 / 0.018));
        // Each segment is 8 px, and the extra 4 px puts the label at the segment's middle.
        const auto y = (float) layout::leftMeter.getY() + (float) segment * 8.0f + 4.0f;
        // The numbers are right-aligned 13 px past the housing's right edge.
        drawText (g, font, juce::String (tens * 10), { housing.getRight() + 13.0f, y }, Align::right,
                  palette::scaleText, false);
    }

    // The L and R labels are centred under their meters, 9 px below the housing.
    const auto labelY = housing.getBottom() + 9.0f;
    drawText (g, type.labelFont (7.0f), "L", { (float) layout::leftMeter.getCentreX(), labelY }, Align::centre,
              palette::engraving);
    drawText (g, type.labelFont (7.0f), "R", { (float) layout::rightMeter.getCentreX(), labelY }, Align::centre,
              palette::engraving);
}

void paintSwitchLabels (juce::Graphics& g, const Typefaces& type)
{
    const auto font = type.labelFont (8.0f, 0.12f);
    const auto label = [&] (const char* text, float x, float y)
    { drawText (g, font, text, { x, y }, Align::centre, palette::engraving); };

    // Each label sits a fixed distance below its own control's top, and that distance is chosen
    // per control.
    label ("L/R CROSS", (float) layout::lrCross.getCentreX(), (float) layout::lrCross.getY() + 74.0f);
    label ("MONO", (float) layout::mono.getCentreX(), (float) layout::mono.getY() + 74.0f);
    label ("BPM SYNC", (float) layout::beats.getCentreX(), (float) layout::beats.getY() + 54.0f);
    label ("BOUNCE", (float) layout::echoBounce.getCentreX(), (float) layout::echoBounce.getY() + 105.0f);
    label ("DRY IN", (float) layout::dryToggle.getCentreX(), (float) layout::dryToggle.getY() + 50.0f);
}

void paintField (juce::Graphics& g, Rectangle<int> place)
{
    const auto area = place.toFloat();
    // The recess sits 3 px outside the field. The gradient after it darkens the field's top 6 px.
    drawRecess (g, area.expanded (3.0f), 4.0f);
    g.setColour (palette::field);
    g.fillRoundedRectangle (area, 2.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.22f), 0.0f, area.getY(),
                                             juce::Colours::transparentBlack, 0.0f, area.getY() + 6.0f, false));
    g.fillRoundedRectangle (area, 2.0f);
}

void paintBottomStrip (juce::Graphics& g, const Typefaces& type)
{
    // A null title gives just the recess, with no text or rule.
    paintSection (g, type, { 10.0f, 1094.0f, 1004.0f, 96.0f }, nullptr);

    const auto caption = type.labelFont (6.5f, 0.25f);
    drawText (g, caption, "PROGRAM", { (float) layout::programName.getX(), 1105.0f }, Align::left, palette::accent);
    drawText (g, caption, "CATEGORY", { (float) layout::categoryBox.getX(), 1105.0f }, Align::left, palette::accent);
    // PRESET is centred between the down button's left edge and the up button's right edge.
    drawText (g, caption, "PRESET",
              { (float) (layout::presetDown.getX() + layout::presetUp.getRight()) * 0.5f, 1105.0f }, Align::centre,
              palette::accent);

    paintField (g, layout::programName);
    paintField (g, layout::categoryBox);

    // These buttons only get their recess here, 3 px larger than the button itself.
    for (const auto& place : { layout::presetDown, layout::presetUp, layout::menuButton })
        drawRecess (g, place.toFloat().expanded (3.0f), 5.0f);

    // The product name.
    const auto right = 1000.0f;
    const auto name = type.productFont (16.0f, 0.02f);
    const auto four = type.productFont (16.0f);
    const auto fourWidth = textWidth (four, "4");
    // The digit is placed so its right edge lands at x 1000. The name is right-aligned 7 px before
    // the digit.
    drawText (g, four, "4", { right - fourWidth, 1136.0f }, Align::left, palette::accent);
    drawText (g, name, "Tarnwick", { right - fourWidth - 7.0f, 1136.0f }, Align::right, palette::engraving);
    drawText (g, type.labelFont (5.5f, 0.45f), "PELLMORE", { right, 1156.0f }, Align::right, palette::scaleText);
}
} // namespace

juce::Image renderBackground (const Typefaces& type, EchoScale echoScale)
{
    // No alpha channel and no clearing, because paintPanel writes every pixel.
    juce::Image image (juce::Image::RGB, layout::width, layout::height, false);
    paintPanel (image);

    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    // A 1-px black border runs round the edge, with a faint highlight line just inside it along
    // the top.
    g.drawRect (image.getBounds(), 1);
    g.setColour (palette::keyHighlight.withAlpha (0.35f));
    g.fillRect (1, 1, layout::width - 2, 1);

    paintDisplayBezel (g);

    // Three sections run across the upper row, with three more below them.
    paintSection (g, type, { 10.0f, 438.0f, 390.0f, 416.0f }, "TONE");
    paintSection (g, type, { 406.0f, 438.0f, 212.0f, 416.0f }, "REVERB");
    paintSection (g, type, { 624.0f, 438.0f, 390.0f, 416.0f }, "ECHO");
    paintSection (g, type, { 10.0f, 858.0f, 200.0f, 228.0f }, nullptr);
    paintSection (g, type, { 214.0f, 858.0f, 404.0f, 228.0f }, "TAIL", Rule::none);
    paintSection (g, type, { 624.0f, 858.0f, 390.0f, 228.0f }, "MIX", Rule::none);

    for (size_t i = 0; i < layout::knobs.size(); ++i)
    {
        // The echo-delay knob gets the beat scale only when beats are asked for. Every other knob
        // is drawn the same either way.
        if (i == (size_t) layout::echoDelayKnob && echoScale == EchoScale::beats)
            drawBeatScale (g, type, layout::knobs[i]);
        else
            drawKnob (g, type, layout::knobs[i]);
    }

    paintMeters (g, type);
    paintSwitchLabels (g, type);
    paintBottomStrip (g, type);
    return image;
}
} // namespace artwork
