#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Frames of the display for a table of settings at two display times, drawn through the display's own render path.
// Frames recorded once are kept beside the tests, so that work on the shader can show that the picture stays as it
// was: write them with display_reference_recorder, compare with DisplayReferenceTest.
namespace DisplayReferenceFrames
{
// The size of the frames the test compares: small, since it runs under the sanitizers on software GL.
inline constexpr int testWidth = 96, testHeight = 40;

// Renders every frame of the table at the given size, each display time in turn, and hands each to the callback with
// its file name ("<setting>-<seconds>s.png"). Opens its own processor and display window; message thread. Returns
// the OpenGL renderer and version that drew the frames, or an empty string when the display never drew.
juce::String render (int width, int height,
                     const std::function<void (const juce::String& fileName, const juce::Image&)>& use);

// The file beside the frames that names the renderer which drew them: a float pipeline of another make or version
// rounds the chaotic star field differently, so frames compare only with frames of the same renderer.
inline constexpr const char* rendererFileName = "renderer.txt";

// The frame as stored: opaque RGB, since the display writes an alpha of 1 everywhere.
juce::Image opaque (const juce::Image& frame);
} // namespace DisplayReferenceFrames
