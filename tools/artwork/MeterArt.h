#pragma once

#include <juce_graphics/juce_graphics.h>

// The two output-meter images, 18 by 177 pixels without alpha: a one-pixel frame in the background colour around
// 22 segments of 16 by 7 pixels, 8 rows apart, each shaded from its middle colour toward the background.
namespace artwork::meter
{
inline constexpr int width = 18;
inline constexpr int height = 177;

juce::Colour pixel (bool clipped, int x, int y);

juce::Image makeImage (bool clipped);
} // namespace artwork::meter
