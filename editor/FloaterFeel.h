#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The value floater's look: its text fills the label's height, whatever the label's own font height is.
class FloaterFeel : public juce::LookAndFeel_V4
{
public:
    FloaterFeel() = default;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;
};

// Draws a label the framework's way, except that the text is drawn in the font's typeface at the full height of
// the text area. The font's own height only sets how many lines the text may take. The colours come through the
// label, so a colour set on the label comes before the look's.
void drawLabelAtFullHeight (juce::Graphics& g, juce::Label& label, const juce::Font& font,
                            juce::BorderSize<int> border);
