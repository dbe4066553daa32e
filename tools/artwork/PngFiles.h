#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// Writes an image as a PNG file, replacing any file of that name. Returns false on failure.
bool writePng (const juce::Image& image, const juce::File& file);

// The image at half its width and height, each pixel the mean of a 2 by 2 block.
juce::Image halfSize (const juce::Image& image);
} // namespace artwork
