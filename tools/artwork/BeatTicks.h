#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// The beat-tick image, drawn over the echo-delay knob while beats are on: the pixels of the beat scale wherever it
// differs from the milliseconds scale, with a margin of unchanged background so that no edge shows, and transparent
// elsewhere. Both backgrounds must be identical outside the knob's scale.
juce::Image makeBeatTicks (const juce::Image& millisecondsBackground, const juce::Image& beatsBackground);
} // namespace artwork
