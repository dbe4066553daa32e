/*
 * Checks InfoPanel, a help panel that stays hidden while empty and shows an exact text for each
 * known control name. For an unknown name it hides but keeps its earlier text. It draws wrapped
 * text at height 40 in an embedded font, and inside MainPanel it sits inset as a translucent
 * overlay that passes clicks to the display. The helpers snapshot a component and count pixels
 * that pass a colour or brightness test.
 */
#include "editor/InfoPanel.h"
#include "editor/MainPanel.h"
#include "processor/TarnwickAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace
{
// Both meters share one text, so the table lists it under two keys.
const char* const meterText = "Output level meters.\n This show you the continuous output level. You don't want this "
                              "to clip, if it clips the whole meter will turn red.";

// The tests compare whole strings, so any change to a help text in the panel must be copied here
// exactly.
const std::pair<const char*, const char*> helpTexts[] {
    { "parHighCut", "High Cut.\n This is a low pass filter which cuts high frequencies across the whole reverb "
                    "effect.\nIt's useful for changing the overall tone of the reverb.\nIt has a shallow cut off "
                    "slope with settings of 0 to 23000Hz." },
    { "parHighDamp", "High Damp.\n This simulates the dampening effects of a room over time.\nThe higher the value "
                     "the quicker the sound dampens down." },
    { "MainPanel", "Main Panel.\nThat's THIS screen. It gives rough visual clues to what the reverb is doing at any "
                   "one time.\nTime goes left to right, X. Frequency is the vertical axis, Y. All dark areas "
                   "demonstrate the frequencies missing from the output.\nNote, the infinite star pattern plays no "
                   "role in the output." },
    { "parDecay", "Decay.\nThis determines the length of the decay, in seconds." },
    { "parEchoDelay", "Echo Delay.\n The time between each echo, in milli-seconds." },
    { "parEchoDelayBPM", "Echo Delay BPM.\n The time between each echo denoted in multiples of the current DAW "
                         "whole note beats." },
    { "parEchoFeedback", "Echo Feedback.\n What percentage of the sound is fed back into the echo unit. From 0 - "
                         "99.9%" },
    { "parLowCut", "Low Cut.\n This is a high pass filter which cuts the lower frequencies from the reverb effect. "
                   "Use this to lighten the reverb and remove any muddy bass sound.\nIt has a shallow cut off slope "
                   "with settings of 0 to 23000Hz." },
    { "parLowDamp", "Low Damp.\n This removes any low frequencies over time. It can give a bright airy effect with "
                    "long reverbs." },
    { "parSpread", "Spread.\n This control sets the early reflection time spread, i.e. - How far each early "
                   "refection is spread out over time. Small values produce a tight feel to the Tarnwick, large "
                   "values loosen the sound up a little." },
    { "parPitch", "Pitch.\n This gives the reverb part a pitching effect, either up or down. A fun effect for "
                  "additional control." },
    { "parTarnDelay", "Delay.\n Set the amount of delay between the sound entering the reverb, and the actual "
                      "effect. Time In milliseconds." },
    { "menuButton", "Menu button.\n This brings up a menu list. You can load and save a program here and change "
                    "the main display type.\nYou can also select a preset from this menu.\nAlso contains this help "
                    "text toggle." },
    { "parEchoBounce", "Echo bounce.\n Enabling this means each echo is bounced in stereo position, from left to "
                       "right to left etc on each delay, carrying on with each feedback return." },
    { "parDry", "Dry.\n Sets the amount of the original audio gets mixed with the reverb sound. This is disabled "
                "with the 'Dry Toggle' off." },
    { "parWet", "Wet.\n This is the amount of effect that gets mixed in the output (also see dry)." },
    { "parLRCross", "Left and Right Cross over switch.\n This introduces a 'leak' between the channels.\nIt's "
                    "usually kept on but keeping the L&R channels separate is sometimes useful." },
    { "parMono", "Mono Toggle.\n This Toggle mono return. When on it guarantees the reverb output will be in mono, "
                 "useful for some vocal arrangements on stereo tracks." },
    { "parDryToggle", "Dry on/off toggle.\n This switch disables the dry output. It's useful if you use the plug-in "
                      "as a side chain.\nNote, this setting is saved with your project, but is not changed when you "
                      "select another preset." },
    { "parCategory", "Category menu.\nThis gives the current preset category. It can be changed for the project "
                     "save." },
    { "programName", "Preset name.\n This is the current preset name, it can be changed by clicking on it, this "
                     "name will be saved with the project or the preset save menu option." },
    { "parBeats", "Beats.\n This toggle the echo delay type between milliseconds and bpm beats" },
    { "leftMeter", meterText },
    { "rightMeter", meterText },
    { "presetUp", "Preset up one.\n This selects the next preset up." },
    { "presetDown", "Preset down one.\n This selects the next preset down." },
};

// This is the parDecay text, used to check what the panel still holds after an unknown name hides
// it.
const char* const decayText = "Decay.\nThis determines the length of the decay, in seconds.";

// Pixels of the panel as it paints itself, whether or not it is showing.
juce::Image snapshotOf (juce::Component& c)
{
    // Passing false leaves the snapshot unclipped to the screen, so a hidden or unparented panel
    // still paints into it.
    return c.createComponentSnapshot (c.getLocalBounds(), false);
}

// The area must lie within the image, because it is not clipped to the image's bounds.
int pixelsIn (const juce::Image& image, juce::Rectangle<int> area, std::function<bool (juce::Colour)> test)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += test (image.getPixelAt (x, y)) ? 1 : 0;

    return count;
}

// Snapshots are premultiplied, so a translucent colour comes back within a step of what was painted.
std::function<bool (juce::Colour)> near (juce::Colour expected)
{
    return [expected] (juce::Colour c)
    {
        return std::abs (c.getAlpha() - expected.getAlpha()) <= 1 && std::abs (c.getRed() - expected.getRed()) <= 1
               && std::abs (c.getGreen() - expected.getGreen()) <= 1
               && std::abs (c.getBlue() - expected.getBlue()) <= 1;
    };
}

bool isInk (juce::Colour c)
{
    // The backgrounds used here are dark, for example 40, 40, 45, which has a brightness near
    // 0.18, so only text counts as ink.
    return c.getBrightness() > 0.6f;
}
} // namespace

// An empty panel refuses to become visible.
TEST (InfoPanel, NewPanelIsEmptyAndStaysHidden)
{
    InfoPanel panel;
    EXPECT_TRUE (panel.isEmpty());

    panel.setVisible (true);
    EXPECT_FALSE (panel.isVisible());
}

TEST (InfoPanel, EveryNamedControlShowsItsTextWithoutChangingVisibility)
{
    for (const bool visible : { false, true })
    {
        InfoPanel panel;
        // Text is set before setVisible, because an empty panel would stay hidden and the
        // visibility check would then fail for the true case.
        panel.showHelpFor ("parDecay");
        panel.setVisible (visible);

        for (const auto& [name, text] : helpTexts)
        {
            panel.showHelpFor (name);
            EXPECT_EQ (panel.getText(), juce::String (text)) << name;
            EXPECT_EQ (panel.isVisible(), visible) << name;
        }
    }
}

TEST (InfoPanel, NameWithoutTextHidesThePanelAndKeepsTheEarlierText)
{
    // No text for the echo gain knob, and keys match only exactly, case and whole string.
    for (const auto* name : { "parEchoGain", "parhighcut", "PARDECAY", "parDecay ", "Decay", "" })
    {
        SCOPED_TRACE (name);
        InfoPanel panel;
        panel.showHelpFor ("parDecay");
        panel.setVisible (true);
        ASSERT_TRUE (panel.isVisible());

        panel.showHelpFor (name);
        EXPECT_FALSE (panel.isVisible());
        EXPECT_EQ (panel.getText(), juce::String (decayText));

        // The kept text makes the panel non-empty again, so it can be shown once more.
        panel.setVisible (true);
        EXPECT_TRUE (panel.isVisible());
    }
}

TEST (InfoPanel, DrawsWrappedTextInTheEmbeddedFontOnItsBackground)
{
    InfoPanel panel;
    // These are the bounds the panel gets inside the display.
    panel.setBounds (0, 0, 928, 354);
    panel.showHelpFor ("parSpread");

    EXPECT_EQ (panel.getFont().getTypefaceName(), juce::String ("Noto Sans JP"));
    EXPECT_FLOAT_EQ (panel.getFont().getHeight(), 40.0f);

    const auto image = snapshotOf (panel);
    const auto background = juce::Colour ((juce::uint8) 40, (juce::uint8) 40, (juce::uint8) 45);
    // More than half of all pixels must be the background colour.
    EXPECT_GT (pixelsIn (image, image.getBounds(), near (background)) * 2,
               image.getWidth() * image.getHeight());

    // "Spread." and its long paragraph, inside the outline: unwrapped, the ink would end with the second line.
    EXPECT_GT (pixelsIn (image, { 10, 5, 900, 30 }, isInk), 50);
    EXPECT_GT (pixelsIn (image, { 10, 120, 900, 60 }, isInk), 50);
    // The bottom band must be blank, which shows that the wrapped text ends before it.
    EXPECT_EQ (pixelsIn (image, { 10, 250, 900, 90 }, isInk), 0);
}

TEST (InfoPanel, InsideTheDisplayItIsATranslucentOverlayThatTakesNoClicks)
{
    TarnwickAudioProcessor processor;
    MainPanel display (processor);
    // The panel's bounds are inset 24 on every side: 976 − 48 gives 928 and 402 − 48 gives 354.
    display.setBounds (0, 0, 976, 402);
    display.setVisible (true);
    auto& panel = display.infoPanel;

    EXPECT_EQ (panel.getParentComponent(), &display);
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (24, 24, 928, 354));
    EXPECT_TRUE (panel.isEmpty());
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (panel.getFont().getTypefaceName(), juce::String ("Noto Sans JP"));
    EXPECT_FLOAT_EQ (panel.getFont().getHeight(), 40.0f);

    panel.showHelpFor ("MainPanel");
    panel.setVisible (true);
    ASSERT_TRUE (panel.isVisible());

    // A click on the panel reaches the display under it.
    EXPECT_EQ (display.getComponentAt (500, 200), &display);

    const auto image = snapshotOf (panel);
    const auto translucentBlue = juce::Colour (0xc0000020);
    // As with the plain panel, more than half of the pixels must be the overlay colour, now seen
    // through its alpha.
    EXPECT_GT (pixelsIn (image, image.getBounds(), near (translucentBlue)) * 2,
               image.getWidth() * image.getHeight());
    // Shrinking by 10 keeps the edges out of the count, leaving the help text's ink.
    EXPECT_GT (pixelsIn (image, image.getBounds().reduced (10), isInk), 500);
}
