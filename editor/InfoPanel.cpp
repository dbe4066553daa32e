/*
 * Builds the help box and fills it from HelpTexts: showHelpFor reapplies the 40 px help font
 * before it sets the text or hides the box, and setVisible refuses to show the box while it holds
 * no text.
 */
#include "editor/InfoPanel.h"

#include "editor/HelpTexts.h"

#include <BinaryData.h>

namespace
{
juce::Font makeHelpFont()
{
    return juce::Font (juce::Typeface::createSystemTypefaceFor (BinaryData::NotoSansJPMedium_ttf,
                                                                (size_t) BinaryData::NotoSansJPMedium_ttfSize));
}
} // namespace

// An empty name and no password character.
InfoPanel::InfoPanel()
    : juce::TextEditor (juce::String(), 0),
      helpFont (makeHelpFont())
{
    setMultiLine (true, true);
    setReadOnly (true);
    setColour (juce::TextEditor::backgroundColourId,
               juce::Colour ((juce::uint8) 40, (juce::uint8) 40, (juce::uint8) 45));
    helpFont.setHeight (40.0f);
}

InfoPanel::~InfoPanel() = default;

void InfoPanel::showHelpFor (juce::String name)
{
    // Applied first, and to the editor's current font too, so the new text comes in at 40 px.
    applyFontToAllText (helpFont, true);

    if (const auto* text = HelpTexts::find (name))
        setText (text, true);
    else
        setVisible (false);
}

void InfoPanel::setVisible (bool shouldBeVisible)
{
    juce::Component::setVisible (shouldBeVisible && ! isEmpty());
}

void InfoPanel::paint (juce::Graphics& g)
{
    juce::TextEditor::paint (g);
}
