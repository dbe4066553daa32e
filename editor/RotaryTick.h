#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The rotary controls' look: a single pointer turned to the value, with a soft shadow toward the lower right.
// Nothing else of the slider is drawn, so the editor's background shows around the pointer. The pointer's colours
// come from this look's own colour table, never from the slider.
class RotaryTick : public juce::LookAndFeel_V4
{
public:
    RotaryTick() = default;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
};
