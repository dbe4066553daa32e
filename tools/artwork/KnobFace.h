#pragma once

#include "Layout.h"
#include "Typefaces.h"

// A knob as the background carries it: the light aluminium face under the editor's pointer, the scale of the
// 290-degree arc around it, the values at the ends of the arc and the control's name below.
namespace artwork
{
enum class EchoScale
{
    milliseconds,
    beats
};

void drawKnob (juce::Graphics& g, const Typefaces& type, const layout::Knob& knob);

// The echo-delay knob's scale for beats: a tick for each of the 31 beat lengths the knob can stop at.
void drawBeatScale (juce::Graphics& g, const Typefaces& type, const layout::Knob& knob);

// The point at the given radius in the direction of a rotary angle (radians clockwise from 12 o'clock).
juce::Point<float> onArc (juce::Point<float> centre, float radius, float angle);
} // namespace artwork
