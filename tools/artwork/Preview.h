#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>

namespace artwork
{
// The face as the editor shows it, for judging the artwork: the background with every switch and button image in
// its place, the knobs' pointers at a few positions and the meters partly lit.
juce::Image renderPreview (const std::map<juce::String, juce::Image>& images);
} // namespace artwork
