/*
 * Checks EditorTextButton's fonts, popup menu items, combo boxes, labels and text buttons. Most
 * tests set the editor's colours on a fresh look through TextLook. They then draw a menu item or
 * paint a control into an image already filled with a known colour, so any pixel that differs from
 * that fill is ink the look drew. Expected sizes come from the embedded Noto Sans typeface,
 * measured here without the look, or from paths and text layouts rebuilt with the look's own
 * measures. LookFor detaches a look from its component before either is destroyed.
 */
#include "editor/EditorTextButton.h"
#include "tests/editor/LookImages.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

using namespace LookImages;

namespace
{
// The menu and combo box colours; drawn pixels are compared against these values.
const juce::Colour menuBackground (0xffe3e3d7);
const juce::Colour menuText (0xff500000);
const juce::Colour highlightBackground (0xffffffff);
const juce::Colour highlightText (0xffff2828);

// The look with the colours that the editor sets on it.
struct TextLook
{
    TextLook()
    {
        look.setColour (juce::PopupMenu::backgroundColourId, menuBackground);
        look.setColour (juce::PopupMenu::highlightedBackgroundColourId, highlightBackground);
        look.setColour (juce::PopupMenu::textColourId, menuText);
        look.setColour (juce::PopupMenu::highlightedTextColourId, highlightText);
        look.setColour (juce::ComboBox::backgroundColourId, menuBackground);
        look.setColour (juce::ComboBox::textColourId, menuText);
        look.setColour (juce::ComboBox::arrowColourId, juce::Colours::black);
    }

    EditorTextButton look;
};

// The embedded typeface at a given height, used to work out expected text widths and ink bounds
// without asking the look.
juce::Font notoSans (float height)
{
    return juce::Font (juce::Typeface::createSystemTypefaceFor (BinaryData::NotoSansJPMedium_ttf,
                                                               (size_t) BinaryData::NotoSansJPMedium_ttfSize))
        .withHeight (height);
}

struct MenuItem
{
    // The defaults draw an active, plain, unticked "Hall" row 26 pixels high.
    int height = 26;
    bool active = true, highlighted = false, ticked = false, subMenu = false;
    // Null leaves the text colour to the look.
    const juce::Colour* textColour = nullptr;
    juce::String text = "Hall";
};

constexpr int menuWidth = 300;

// The row is drawn over menuBackground, so anything else in the image was drawn by the look.
juce::Image drawItem (EditorTextButton& look, const MenuItem& item)
{
    auto image = filledImage (menuWidth, item.height, menuBackground);
    juce::Graphics g (image);
    look.drawPopupMenuItem (g, { menuWidth, item.height }, false, item.active, item.highlighted, item.ticked,
                            item.subMenu, item.text, {}, nullptr, item.textColour);
    return image;
}

// Sets a component's look for the life of a test and takes it away before the look goes.
struct LookFor
{
    // The component must be destroyed after this or have its look reset, so the destructor sets it
    // back to none before the look is gone.
    LookFor (juce::Component& c, juce::LookAndFeel& look) : component (c) { component.setLookAndFeel (&look); }
    ~LookFor() { component.setLookAndFeel (nullptr); }
    juce::Component& component;
};
} // namespace

//==============================================================================
TEST (EditorTextButton, FontsOfEachControl)
{
    TextLook fixture;
    auto& look = fixture.look;
    juce::TextButton button;
    juce::ComboBox box;
    box.setSize (128, 38);
    const auto defaultSans = juce::Font::getDefaultSansSerifFontName();
    const auto noto = notoSans (20.0f).getTypefaceName();

    const struct
    {
        const char* what;
        juce::Font font;
        juce::String typeface;
        float height;
    } cases[] {
        { "popup menu", look.getPopupMenuFont(), noto, 20.0f },
        { "text button 30 high", look.getTextButtonFont (button, 30), defaultSans, 18.0f },
        { "text button 300 high", look.getTextButtonFont (button, 300), defaultSans, 124.0f },
        { "alert title", look.getAlertWindowTitleFont(), defaultSans, 20.0f },
        { "alert message", look.getAlertWindowMessageFont(), defaultSans, 20.0f },
        { "alert window", look.getAlertWindowFont(), defaultSans, 20.0f },
        { "combo box", look.getComboBoxFont (box), defaultSans, 20.0f },
    };

    // Without different typeface names, the popup menu case could pass with the default font.
    ASSERT_NE (noto, defaultSans);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (c.font.getTypefaceName(), c.typeface);
        EXPECT_FLOAT_EQ (c.font.getHeight(), c.height);
        EXPECT_EQ (c.font.getStyleFlags(), (int) juce::Font::plain);
    }

    EXPECT_EQ (look.getAlertWindowButtonHeight(), 20);
}

TEST (EditorTextButton, IdealMenuItemSizes)
{
    TextLook fixture;
    const juce::String text ("Cathedral");

    // In each item row the width is the text width plus twice the row height (26 gives 52, 40
    // gives 80, 13 gives 26). A 13-pixel standard height also halves the font to 10. Separators
    // are 10 high by default and 3 when a standard height is given.
    const struct
    {
        bool separator;
        int standardHeight, width, height;
    } cases[] {
        { true, 0, 50, 10 },
        { true, 30, 50, 3 },
        { false, 0, notoSans (20.0f).getStringWidth (text) + 52, 26 },
        { false, 40, notoSans (20.0f).getStringWidth (text) + 80, 40 },
        { false, 13, notoSans (10.0f).getStringWidth (text) + 26, 13 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.separator ? "separator" : "item") + ", standard height "
                      + juce::String (c.standardHeight));
        int width = 0, height = 0;
        fixture.look.getIdealPopupMenuItemSize (text, c.separator, c.standardHeight, width, height);
        EXPECT_EQ (width, c.width);
        EXPECT_EQ (height, c.height);
    }
}

TEST (EditorTextButton, SeparatorIsADarkRowOverALightRowInsetFiveEachSide)
{
    TextLook fixture;
    const juce::Colour grey (0xff808080);

    // The dark row sits at 4 in a 10-pixel row, at 6 in a 15-pixel row and at 0 in a 3-pixel row,
    // with the light row just below it.
    for (const auto& [height, darkRow] : { std::pair { 10, 4 }, std::pair { 15, 6 }, std::pair { 3, 0 } })
    {
        SCOPED_TRACE ("height " + juce::String (height));
        auto image = filledImage (100, height, grey);
        {
            juce::Graphics g (image);
            fixture.look.drawPopupMenuItem (g, { 100, height }, true, true, false, false, false, {}, {}, nullptr,
                                            nullptr);
        }

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 100; ++x)
            {
                auto expected = grey;
                // The inset leaves x 0 to 4 and 95 to 99 untouched.
                if (x >= 5 && x < 95 && y == darkRow)
                    expected = over (grey, juce::Colour (0x33000000));
                else if (x >= 5 && x < 95 && y == darkRow + 1)
                    expected = over (grey, juce::Colour (0x66ffffff));

                // ASSERT stops at the first wrong pixel rather than reporting every pixel of a bad
                // row.
                ASSERT_LE (distance (image.getPixelAt (x, y), expected), 1) << x << ", " << y;
            }
    }
}

TEST (EditorTextButton, MenuItemTextIsTheLooksTypefaceAtNineTenthsOfTheRowBesideTheTickColumn)
{
    TextLook fixture;

    for (const auto height : { 26, 40, 16 })
    {
        SCOPED_TRACE ("row height " + juce::String (height));
        MenuItem item;
        item.height = height;
        item.ticked = true;
        item.text = "Cathedral";
        const auto image = drawItem (fixture.look, item);

        // The column, as wide as the text is high, starts at the row's one-pixel inset.
        const auto columnWidth = juce::roundToInt (0.9f * (float) height);
        // One pixel is trimmed at the top and at the bottom of the row.
        const juce::Rectangle<float> column (1.0f, 1.0f, (float) columnWidth, (float) height - 2.0f);
        const auto tick = fixture.look.getTickShape (1.0f);
        const auto tickBounds =
            tick.getBoundsTransformed (tick.getTransformToScaleToFit (column.reduced (column.getWidth() / 5.0f, 0.0f),
                                                                      true))
                .getSmallestIntegerContainer();

        // For a 26-pixel row the text starts at x 24 and is 300 - 5 - 23 = 272 wide.
        const auto textArea = juce::Rectangle<int> (1 + columnWidth, 1, menuWidth - 5 - columnWidth, height - 2);
        const auto textBounds = fittedTextBounds (notoSans (0.9f * (float) height), item.text, textArea,
                                                  juce::Justification::centredLeft, 1);

        const auto ink = differsFrom (menuBackground);
        const auto drawnTick = boundsOf (image, ink, { 0, 0, 1 + columnWidth, height });
        const auto drawnText = boundsOf (image, ink, { 1 + columnWidth, 0, menuWidth, height });
        EXPECT_TRUE (nearlyEqual (drawnTick, tickBounds)) << drawnTick.toString() << " / " << tickBounds.toString();
        EXPECT_TRUE (nearlyEqual (drawnText, textBounds)) << drawnText.toString() << " / " << textBounds.toString();
    }
}

TEST (EditorTextButton, MenuItemColoursByState)
{
    TextLook fixture;
    const juce::Colour blue (0xff0000ff);

    const struct
    {
        const char* what;
        bool highlighted, active;
        const juce::Colour* given;
        juce::Colour fill, text;
    } cases[] {
        { "plain", false, true, nullptr, menuBackground, menuText },
        { "plain, inactive", false, false, nullptr, menuBackground, over (menuBackground, menuText.withAlpha (0.3f)) },
        { "plain, own colour", false, true, &blue, menuBackground, blue },
        { "highlighted", true, true, nullptr, highlightBackground, highlightText },
        { "highlighted, inactive", true, false, nullptr, highlightBackground,
          over (highlightBackground, highlightText.withAlpha (0.3f)) },
        { "highlighted, own colour", true, true, &blue, highlightBackground, highlightText },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MenuItem item;
        item.highlighted = c.highlighted;
        item.active = c.active;
        item.textColour = c.given;
        const auto image = drawItem (fixture.look, item);

        // The fill covers the row inside a one-pixel inset.
        EXPECT_EQ (image.getPixelAt (menuWidth - 2, 1), c.fill);
        // Row 24 is the last one inside the inset of a 26-pixel row; rows 0 and 25 stay
        // background.
        EXPECT_EQ (image.getPixelAt (menuWidth - 2, 24), c.fill);
        EXPECT_EQ (image.getPixelAt (menuWidth - 1, 1), menuBackground);
        EXPECT_EQ (image.getPixelAt (menuWidth - 2, 0), menuBackground);

        // An inactive item's colour is 30% alpha over the fill. A highlighted item ignores a given
        // colour and uses highlightText.
        EXPECT_LE (distance (strongestInk (image, c.fill, { 24, 1, 100, 24 }), c.text), 3);
    }
}

TEST (EditorTextButton, SubMenuArrowStandsAtTheRightEndOfTheRow)
{
    TextLook fixture;
    MenuItem item;
    item.subMenu = true;
    const auto image = drawItem (fixture.look, item);

    // The arrow's size follows the menu font's ascent, and the (int) cast truncates it when
    // placing the arrow against the right edge.
    const auto arrowHeight = 0.6f * notoSans (20.0f).getAscent();
    const auto x = (float) (menuWidth - 1 - (int) arrowHeight);
    juce::Path arrow;
    // 13 is the middle of the 26-pixel row.
    arrow.startNewSubPath (x, 13.0f - arrowHeight * 0.5f);
    arrow.lineTo (x + arrowHeight * 0.6f, 13.0f);
    arrow.lineTo (x, 13.0f + arrowHeight * 0.5f);
    juce::Path stroked;
    juce::PathStrokeType (2.0f).createStrokedPath (stroked, arrow);

    // Every touched pixel counts here: the arrow's size follows the menu font's ascent to the pixel.
    const auto drawn = boundsOf (image, differsFrom (menuBackground, 0), { 200, 0, menuWidth - 200, 26 });
    EXPECT_EQ (drawn, stroked.getBounds().getSmallestIntegerContainer()) << stroked.getBounds().toString();

    item.subMenu = false;
    // This only holds while the default "Hall" text ends before x 200.
    EXPECT_TRUE (boundsOf (drawItem (fixture.look, item), differsFrom (menuBackground), { 200, 0, menuWidth - 200, 26 })
                     .isEmpty());
}

//==============================================================================
TEST (EditorTextButton, ComboBoxArrowWithoutOutlineAndOneRoundedCorner)
{
    // Green beneath the box shows through wherever the fill does not cover, as in a rounded
    // corner.
    const juce::Colour under (0xff00ff00);

    for (const auto enabled : { true, false })
    {
        SCOPED_TRACE (enabled ? "enabled" : "disabled");
        TextLook fixture;
        juce::ComboBox box;
        const LookFor looked (box, fixture.look);
        box.setBounds (0, 0, 128, 30);
        box.setEnabled (enabled);
        box.setVisible (true);

        const auto image = paintedOver (box, under);
        const auto w = 128;

        // The arrow: tip at (w - 10, 18), ends at (w - 17, 13) and (w - 3, 13), two pixels thick.
        const auto arrowColour = over (menuBackground, juce::Colours::black.withAlpha (enabled ? 0.9f : 0.2f));
        // The search covers the right part of the box, x 60 to 127.
        const auto arrowArea = boundsOf (image, differsFrom (menuBackground, 4), { 60, 0, 68, 30 });
        EXPECT_TRUE (nearlyEqual (arrowArea, juce::Rectangle<int>::leftTopRightBottom (w - 18, 12, w - 2, 20)))
            << arrowArea.toString();
        // These three small areas hold the arrow's tip and its two ends.
        EXPECT_LE (distance (strongestInk (image, menuBackground, { w - 11, 16, 2, 3 }), arrowColour), 3);
        EXPECT_LE (distance (strongestInk (image, menuBackground, { w - 17, 12, 2, 2 }), arrowColour), 3);
        EXPECT_LE (distance (strongestInk (image, menuBackground, { w - 5, 12, 2, 2 }), arrowColour), 3);

        // Flat fill, no outline; only the top-left corner is rounded. (The framework's fill leaves the rightmost
        // column a trace short of full cover.)
        for (const auto& [x, y] : { std::pair { 64, 0 }, std::pair { 64, 29 }, std::pair { 0, 15 }, std::pair { 127, 15 },
                                    std::pair { 127, 0 }, std::pair { 0, 29 }, std::pair { 127, 29 } })
            EXPECT_LE (distance (image.getPixelAt (x, y), menuBackground), 3) << x << ", " << y;
        // The green beneath shows through only at the top-left corner, which makes that pixel
        // differ strongly from the fill.
        EXPECT_GT (distance (image.getPixelAt (0, 0), menuBackground), 30);
    }
}

TEST (EditorTextButton, ComboBoxInAChoicePropertyHasNoRoundedCorner)
{
    TextLook fixture;
    juce::Value value;
    juce::ChoicePropertyComponent property (value, "Category", juce::StringArray { "Halls", "Spaces" },
                                            juce::Array<juce::var> { 0, 1 });
    const LookFor looked (property, fixture.look);
    property.setBounds (0, 0, 300, 30);

    // The property's first child is its combo box.
    auto* box = dynamic_cast<juce::ComboBox*> (property.getChildComponent (0));
    ASSERT_NE (box, nullptr);
    const auto image = paintedOver (*box, juce::Colour (0xff00ff00));
    // Both left corners are fully filled here, unlike a plain combo box.
    EXPECT_EQ (image.getPixelAt (0, 0), menuBackground);
    EXPECT_EQ (image.getPixelAt (0, box->getHeight() - 1), menuBackground);
}

TEST (EditorTextButton, ComboBoxTextLeavesRoomForTheArrow)
{
    TextLook fixture;
    juce::ComboBox box;
    const LookFor looked (box, fixture.look);
    box.setBounds (438, 1118, 128, 38);

    auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
    ASSERT_NE (label, nullptr);
    // The label leaves 128 - 1 - 118 = 9 pixels on the right for the arrow, and 2 below.
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (1, 1, 118, 35));
    EXPECT_FLOAT_EQ (label->getFont().getHeight(), 20.0f);
}

//==============================================================================
namespace
{
// The program name as the editor shows it: a label with a large font of its own, centred, 386 by 40.
struct ProgramName : TextLook
{
    // The label's own 48-point font is set, but the tests below expect the look's typeface and
    // heights instead.
    explicit ProgramName (const juce::String& text)
    {
        label.setColour (juce::Label::textColourId, juce::Colours::darkred);
        label.setJustificationType (juce::Justification::centred);
        label.setFont (juce::Font (48.0f));
        label.setText (text, juce::dontSendNotification);
        label.setBounds (36, 1118, 386, 40);
        label.setVisible (true);
    }

    // Painting over menuBackground makes the label's ink stand out.
    juce::Image paint() { return paintedOver (label, menuBackground); }

    juce::Label label;
    // Declared after the label so it is destroyed first, resetting the label's look while both
    // still exist; the look is in the base class and is destroyed after both.
    LookFor looked { label, look };
};
} // namespace

TEST (EditorTextButton, LabelTextIsTheLooksTypefaceAtTheTextAreaHeight)
{
    ProgramName name ("Cathedral");
    const auto drawn = boundsOf (name.paint(), differsFrom (menuBackground));
    // The text area is the 386 by 40 label less 5 pixels at each side and 1 at the top and bottom,
    // with the font as tall as that area.
    const auto expected = fittedTextBounds (notoSans (38.0f), "Cathedral", { 5, 1, 376, 38 },
                                            juce::Justification::centred, 1, name.label.getMinimumHorizontalScale());
    EXPECT_TRUE (nearlyEqual (drawn, expected)) << drawn.toString() << " / " << expected.toString();
}

TEST (EditorTextButton, LabelLineLimitFollowsTheLooksFontOnceAMenuAskedForIt)
{
    ProgramName name ("THE ROOM BEHIND THE HALL WITH ITS DEEP TAIL");
    // Before any menu font is asked for, the label font is 14 high and the long name wraps into
    // two rows of ink.
    EXPECT_FLOAT_EQ (name.look.getLabelFont (name.label).getHeight(), 14.0f);
    EXPECT_EQ (rowBands (name.paint(), differsFrom (menuBackground)), 2);

    // The result is discarded: the call is made for its effect, after which the label font is 20
    // high and the name fits on one row.
    name.look.getPopupMenuFont();
    EXPECT_FLOAT_EQ (name.look.getLabelFont (name.label).getHeight(), 20.0f);
    EXPECT_EQ (rowBands (name.paint(), differsFrom (menuBackground)), 1);
}

//==============================================================================
TEST (EditorTextButton, TextButtonBackgroundStaysTransparentInEveryState)
{
    TextLook fixture;
    juce::TextButton button;
    const LookFor looked (button, fixture.look);
    button.setBounds (0, 0, 120, 40);
    button.setVisible (true);

    const struct
    {
        const char* what;
        juce::Button::ButtonState state;
        bool toggled, enabled;
    } cases[] {
        { "normal", juce::Button::buttonNormal, false, true },
        { "highlighted", juce::Button::buttonOver, false, true },
        { "down", juce::Button::buttonDown, false, true },
        { "on", juce::Button::buttonNormal, true, true },
        { "disabled", juce::Button::buttonNormal, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        button.setEnabled (c.enabled);
        button.setToggleState (c.toggled, juce::dontSendNotification);
        // setState forces each visual state without mouse events.
        button.setState (c.state);

        // The button has no text, so any pixel with alpha here could only come from a background
        // fill.
        const auto image = paintedOver (button, juce::Colours::transparentBlack);
        EXPECT_TRUE (boundsOf (image, [] (juce::Colour pixel) { return pixel.getAlpha() != 0; }).isEmpty());
    }
}
