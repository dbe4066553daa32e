/*
 * Holds the floater's label drawing and the label routine it shares with EditorTextButton: fill
 * the background, draw the text at the text area's full height, then outline the label.
 */
#include "editor/FloaterFeel.h"

void FloaterFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Height 32 allows a second line only from a text area of 64 pixels.
    drawLabelAtFullHeight (g, label, getLabelFont (label).withHeight (32.0f), getLabelBorderSize (label));
}

void drawLabelAtFullHeight (juce::Graphics& g, juce::Label& label, const juce::Font& font,
                            juce::BorderSize<int> border)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    if (! label.isBeingEdited())
    {
        const auto alpha = label.isEnabled() ? 1.0f : 0.5f;

        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
        g.setFont (font);

        const auto textArea = border.subtractedFrom (label.getLocalBounds());
        // Replaces the height set just above with the text area's height and keeps the typeface.
        g.setFont ((float) textArea.getHeight());

        // The lines allowed are the area height over the font height, at least one: 70 px over 32
        // gives 2.
        g.drawFittedText (label.getText(), textArea, label.getJustificationType(),
                          juce::jmax (1, (int) ((float) textArea.getHeight() / font.getHeight())),
                          label.getMinimumHorizontalScale());

        g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    }
    else if (label.isEnabled())
    {
        g.setColour (label.findColour (juce::Label::outlineColourId));
    }

    g.drawRect (label.getLocalBounds());
}
