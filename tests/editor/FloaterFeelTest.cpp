/*
 * Checks that a label drawn with FloaterFeel sizes its text from the label's text area rather than
 * from the label's font, allows a second line only in a tall enough area, and takes its colours
 * from the label. Each test builds a Floater, paints it over an opaque black fill with
 * paintedOver, and finds the drawn text by looking for pixels that differ from the floater's
 * background composited over that fill.
 */
#include "editor/FloaterFeel.h"
#include "tests/editor/LookImages.h"

#include <gtest/gtest.h>

using namespace LookImages;

namespace
{
const juce::Colour floaterBackground (0xc0601010);
const juce::Colour underneath (0xff000000);

// A value floater as the editor builds it: its own background colour, centred text, a label font of height 40.
struct Floater
{
    Floater (int width, int height, const juce::String& text)
    {
        label.setColour (juce::Label::backgroundColourId, floaterBackground);
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        label.setJustificationType (juce::Justification::centred);
        label.setFont (juce::Font (40.0f));
        label.setText (text, juce::dontSendNotification);
        label.setLookAndFeel (&look);
        label.setSize (width, height);
        label.setVisible (true);
    }

    // The destructor body detaches the look from the label before either member is torn down, so
    // the label does not keep pointing at a look that is being destroyed.
    ~Floater() { label.setLookAndFeel (nullptr); }

    juce::Image paint() { return paintedOver (label, underneath); }

    // Declared before label, so it is constructed first and already exists when the constructor
    // hands it to the label.
    FloaterFeel look;
    juce::Label label;
};
} // namespace

// The expected size follows the text area, not the label's font. A 32-pixel label with a 1-pixel
// top and bottom border leaves 30, so the text is drawn at 30 even when the label's font is 10. A
// 48-pixel label with a 4-pixel border leaves 40.
TEST (FloaterFeel, DrawsTheTextInTheLabelsTypefaceAtTheTextAreaHeight)
{
    const struct
    {
        const char* name;
        juce::Font labelFont;
        int width, height;
        juce::BorderSize<int> border;
        juce::Font expectedFont;
    } cases[] {
        { "editor's floater", juce::Font (40.0f), 128, 32, { 1, 5, 1, 5 }, juce::Font (30.0f) },
        { "small label font", juce::Font (10.0f), 128, 32, { 1, 5, 1, 5 }, juce::Font (30.0f) },
        { "wider border", juce::Font (40.0f), 160, 48, { 4, 4, 4, 4 }, juce::Font (40.0f) },
        { "serif typeface", juce::Font ("DejaVu Serif", 40.0f, juce::Font::plain), 128, 32, { 1, 5, 1, 5 },
          juce::Font ("DejaVu Serif", 30.0f, juce::Font::plain) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Floater floater (c.width, c.height, "12.5");
        floater.label.setFont (c.labelFont);
        floater.label.setBorderSize (c.border);

        const auto image = floater.paint();
        const auto textArea = c.border.subtractedFrom (floater.label.getLocalBounds());
        // The expected bounds come from laying out the same text at the expected font on one line,
        // with the label's own minimum horizontal scale.
        const auto expected = fittedTextBounds (c.expectedFont, "12.5", textArea, juce::Justification::centred, 1,
                                                floater.label.getMinimumHorizontalScale());
        const auto drawn = boundsOf (image, differsFrom (over (underneath, floaterBackground)));

        EXPECT_TRUE (nearlyEqual (drawn, expected))
            << "drawn " << drawn.toString() << ", expected " << expected.toString();
    }
}

// With the label's default 1-pixel top and bottom border, heights 65 and 66 leave text areas of 63
// and 64, which are the two sides of the limit.
TEST (FloaterFeel, AllowsASecondLineOnlyFromASixtyFourPixelTextArea)
{
    for (const auto& [height, lines] : { std::pair { 32, 1 }, std::pair { 65, 1 }, std::pair { 66, 2 } })
    {
        SCOPED_TRACE ("label height " + juce::String (height));
        Floater floater (160, height, "ECHO HALL ROOM");
        EXPECT_EQ (rowBands (floater.paint(), differsFrom (over (underneath, floaterBackground))), lines);
    }
}

TEST (FloaterFeel, TakesColoursFromTheLabelAndHalvesTextAndOutlineWhenDisabled)
{
    for (const auto enabled : { true, false })
    {
        SCOPED_TRACE (enabled ? "enabled" : "disabled");
        Floater floater (128, 32, "88");
        // The label's own background colour must win over the one set on the look, so green must
        // never appear.
        floater.label.setColour (juce::Label::backgroundColourId, juce::Colours::black);
        floater.label.setColour (juce::Label::outlineColourId, juce::Colours::white);
        floater.look.setColour (juce::Label::backgroundColourId, juce::Colours::green);
        floater.label.setEnabled (enabled);

        const auto image = floater.paint();
        const auto expected = juce::Colours::white.withMultipliedAlpha (enabled ? 1.0f : 0.5f);

        EXPECT_EQ (image.getPixelAt (2, 2), juce::Colours::black);
        // The midpoints of the four edges lie on the outline, which must be white at full strength
        // when enabled and at half alpha when disabled.
        for (const auto& [x, y] : { std::pair { 0, 16 }, std::pair { 127, 16 }, std::pair { 64, 0 }, std::pair { 64, 31 } })
            EXPECT_LE (distance (image.getPixelAt (x, y), over (juce::Colours::black, expected)), 1) << x << ", " << y;
        // The region lies just inside the border, so the strongest pixel there is fully covered
        // text ink.
        EXPECT_LE (distance (strongestInk (image, juce::Colours::black, { 5, 1, 118, 30 }),
                             over (juce::Colours::black, expected)), 1);
    }
}
