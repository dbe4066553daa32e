/*
 * Checks the alert window that EditorTextButton builds and draws. The first test creates two
 * windows with the same arguments, one through the framework's LookAndFeel_V2 version and one
 * through the override, and compares their sizes and the places of their buttons. The second test
 * paints a box straight through drawAlertBox into a 500 by 300 image for three icon and button
 * cases. It then looks for the frame, the icon and the message by their pixel colours.
 */
#include "editor/EditorTextButton.h"
#include "tests/editor/LookImages.h"

#include <gtest/gtest.h>

#include <memory>

using namespace LookImages;

TEST (EditorTextButton, AlertWindowGrowsByTwentyFiveEachSideAndMovesItsButtons)
{
    EditorTextButton look;
    // Qualifying the call with the base class skips the override, so this window is the
    // framework's baseline for the same arguments.
    const std::unique_ptr<juce::AlertWindow> framework (look.juce::LookAndFeel_V2::createAlertWindow (
        "Title", "A message", "Yes", "No", "Cancel", juce::MessageBoxIconType::QuestionIcon, 3, nullptr));
    const std::unique_ptr<juce::AlertWindow> window (look.createAlertWindow (
        "Title", "A message", "Yes", "No", "Cancel", juce::MessageBoxIconType::QuestionIcon, 3, nullptr));

    // expanded (25) adds 25 on every side, so a 400 by 200 window at (100, 100) would be expected
    // as 450 by 250 at (75, 75).
    EXPECT_EQ (window->getBounds(), framework->getBounds().expanded (25));
    // Children are paired by index below, so unequal counts would index past the end of one
    // window; ASSERT stops the test instead.
    ASSERT_EQ (window->getNumChildComponents(), framework->getNumChildComponents());

    int buttons = 0;
    // Only text buttons are compared; other children may keep their framework places.
    for (int i = 0; i < window->getNumChildComponents(); ++i)
        if (dynamic_cast<juce::TextButton*> (window->getChildComponent (i)) != nullptr)
        {
            ++buttons;
            // Each button moves by (5, 40) from where the framework put it.
            EXPECT_EQ (window->getChildComponent (i)->getBounds(),
                       framework->getChildComponent (i)->getBounds() + juce::Point<int> (5, 40));
        }
    // One button for each of "Yes", "No" and "Cancel".
    EXPECT_EQ (buttons, 3);
}

TEST (EditorTextButton, AlertBoxSquareFrameIconAndMessagePlace)
{
    const juce::Colour outline (0xff0000ff), white (0xffffffff);
    // The icon fills are translucent, so the expected colour is the fill laid over the white
    // background.
    const juce::Colour warning = over (white, juce::Colour (0x80ff4000));
    const juce::Colour question = over (white, juce::Colour (0xff00b0b9).withAlpha (0.4f));

    const struct
    {
        const char* what;
        juce::MessageBoxIconType icon;
        int buttons;
        juce::Colour iconColour; // the icon's colour over the background
        int iconReach;           // right and bottom edge of the icon inside the window
        int messageLeft;
    } cases[] {
        { "warning, three buttons", juce::MessageBoxIconType::WarningIcon, 3, warning, 45, 151 },
        { "question, two buttons", juce::MessageBoxIconType::QuestionIcon, 2, question, 135, 151 },
        { "no icon", juce::MessageBoxIconType::NoIcon, 3, white, 0, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
            // A fresh look for each case.
            EditorTextButton look;
        juce::AlertWindow window ("Title", {}, c.icon);
        for (int i = 0; i < c.buttons; ++i)
            window.addButton ("Button " + juce::String (i), i);
        window.setSize (500, 300);
        window.setColour (juce::AlertWindow::backgroundColourId, white);
        window.setColour (juce::AlertWindow::outlineColourId, outline);
        window.setColour (juce::AlertWindow::textColourId, juce::Colours::black);

        juce::AttributedString message;
        message.append ("Message", juce::Font (20.0f), juce::Colours::black);
        juce::TextLayout layout;
        layout.createLayout (message, 300.0f);

        auto image = filledImage (500, 300, juce::Colours::transparentBlack);
        {
            juce::Graphics g (image);
            // The message is expected at x 151 beside an icon and at x 1 without one, so its left
            // edge comes from the icon, not from this area's x of 0.
            look.drawAlertBox (g, window, { 0, 0, 300, 40 }, layout);
        }

        // A two-pixel frame centred on the edge: one pixel of it inside, square at every corner.
        for (const auto& [x, y] : { std::pair { 0, 0 }, std::pair { 499, 0 }, std::pair { 0, 299 }, std::pair { 499, 299 },
                                   std::pair { 250, 0 }, std::pair { 250, 299 } })
            EXPECT_LE (distance (image.getPixelAt (x, y), outline), 3) << x << ", " << y;
        // One pixel further in is background again, so the frame reaches only one pixel inside the
        // edge.
        EXPECT_LE (distance (image.getPixelAt (498, 298), white), 3);

        // The icon hangs over the top-left corner; the message keeps clear of its space.
        if (c.icon != juce::MessageBoxIconType::NoIcon)
        {
            // Rounded corners keep the triangle's full colour a few pixels short of its base corners.
            const auto iconInk = boundsOf (image, [&] (juce::Colour p) { return distance (p, c.iconColour) <= 3; },
                                           { 1, 1, 498, 298 });
            EXPECT_TRUE (nearlyEqual (iconInk, juce::Rectangle<int>::leftTopRightBottom (1, 1, c.iconReach, c.iconReach),
                                      3))
                << iconInk.toString();
        }

        // The blue outline and the icon fills have high brightness, so this threshold picks out
        // only the black message text.
        const auto messageInk = boundsOf (image, [] (juce::Colour p) { return p.getBrightness() < 0.3f; },
                                          { 1, 1, 498, 298 });
        EXPECT_GE (messageInk.getX(), c.messageLeft);
        EXPECT_LE (messageInk.getX(), c.messageLeft + 3);
        EXPECT_GE (messageInk.getY(), 30);
        EXPECT_LE (messageInk.getY(), 40);
    }
}
