#pragma once

#include "Typefaces.h"

// The images of the image buttons: lamp keys for the parameter switches (lit and latched down when on), and the
// menu and preset keys (pressed when on). Labels of the switches are on the background, beneath the transparent
// lower part of each image, since one switch image serves both "L/R CROSS" and "MONO".
namespace artwork
{
juce::Image makeBeatsSwitch (bool on);
juce::Image makeBounceSwitch (bool on);
juce::Image makeDrySwitch (bool on);
juce::Image makeCrossSwitch (bool on);
juce::Image makeMenuButton (const Typefaces& type, bool on);
juce::Image makePresetButton (bool up, bool on);
} // namespace artwork
