#pragma once

#include <juce_graphics/juce_graphics.h>

class MainPanel;

// Renders one frame of a live display (shown on a desktop window, its context attached) through the display's own
// render path into an offscreen frame buffer of the given size, on the context's GL thread, and returns it as an
// ARGB image, top row first. The frame buffer starts cleared to transparent black, so a display without a program
// gives a transparent image. Like any frame, it reads the display's clock. Call on the message thread; it waits for
// the GL thread. Returns an invalid image when the display has no context.
juce::Image captureDisplayFrame (MainPanel& panel, int width, int height);
