#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// Writes an image as a PNG file, replacing any file of that name. Returns false on failure.
bool writePng (const juce::Image& image, const juce::File& file);
} // namespace artwork
