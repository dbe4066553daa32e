#pragma once

#include <juce_graphics/juce_graphics.h>

// Drawing pieces shared by the background and the control images: engraved text, recessed panels, keys and lamps.
namespace artwork
{
enum class Align
{
    left,
    centre,
    right
};

// Draws a line of text whose capitals are vertically centred on anchor.y; anchor.x is the left edge, the middle or
// the right edge of the text. With engraved set, a dark copy one pixel lower makes it look cut into the panel.
void drawText (juce::Graphics& g, const juce::Font& font, const juce::String& text, juce::Point<float> anchor,
               Align align, juce::Colour colour, bool engraved = true);

float textWidth (const juce::Font& font, const juce::String& text);

// A panel area sunk into the face: darker fill, shadow along its upper edge and a highlight along its lower edge.
void drawRecess (juce::Graphics& g, juce::Rectangle<float> area, float corner);

// A raised plastic key; a pressed key sits lower, darker and casts less shadow.
void drawKey (juce::Graphics& g, juce::Rectangle<float> area, float corner, bool pressed);

// An amber lamp window; lit, it glows onto the key around it.
void drawLamp (juce::Graphics& g, juce::Rectangle<float> area, bool lit);

// The colour of text and symbols on a key.
juce::Colour keyLegend (bool lit);

// Soft blurred shadow of a path.
void drawShadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, int radius, juce::Point<int> offset);
} // namespace artwork
