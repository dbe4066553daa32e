#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The help panel: a read-only text box over the display that explains the control under the mouse.
class InfoPanel : public juce::TextEditor
{
public:
    InfoPanel();
    ~InfoPanel() override;

    // Shows the name's help text; a name without one hides the panel and keeps the text it had.
    void showHelpFor (juce::String name);

    // The panel never shows while it is empty, whoever asks.
    void setVisible (bool shouldBeVisible) override;
    void paint (juce::Graphics& g) override;

private:
    juce::Font helpFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoPanel)
};
