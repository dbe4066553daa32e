/*
 * The constructor loads the embedded typeface into the member font, which getPopupMenuFont sets to
 * 20 px and getLabelFont hands to drawLabelAtFullHeight, the label routine shared with the
 * floater's look. createAlertWindow takes the framework's alert window, enlarges it and lowers its
 * buttons; drawAlertBox then paints border, background, icon and message inside that larger box,
 * with drawAlertIcon cutting the symbol out of its shape. Popup menu items and combo boxes are
 * painted here from scratch, with colours looked up through the look or the component.
 */
#include "editor/EditorTextButton.h"

#include "editor/FloaterFeel.h"

#include <BinaryData.h>

namespace
{
// The height getPopupMenuFont stamps on the look's font, and so also the height labels receive
// once that method has run.
constexpr float menuFontHeight = 20.0f;
constexpr float alertFontHeight = 20.0f;
// Both the cap on the alert icon's size and the fixed indent given to the message whenever an icon
// is drawn.
constexpr int alertIconSpace = 150;
} // namespace

EditorTextButton::EditorTextButton()
{
    // Built from font data compiled into the binary, so no installed font is needed.
    auto typeface = juce::Typeface::createSystemTypefaceFor (BinaryData::NotoSansJPMedium_ttf,
                                                            (size_t) BinaryData::NotoSansJPMedium_ttfSize);

    // Font data that gives no usable typeface leaves the framework's default one.
    if (typeface != nullptr && typeface->getName().isNotEmpty())
        font = juce::Font (typeface);
}

//==============================================================================
void EditorTextButton::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
{
    // A text button shows only its text.
}

juce::Font EditorTextButton::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // Text is 60% of the button height, capped at 124: a 30 px button gets 18 px text, and any
    // button taller than about 207 px gets 124.
    return juce::Font (juce::jmin (0.6f * (float) buttonHeight, 124.0f));
}

//==============================================================================
juce::AlertWindow* EditorTextButton::createAlertWindow (const juce::String& title, const juce::String& message,
                                                        const juce::String& button1, const juce::String& button2,
                                                        const juce::String& button3,
                                                        juce::MessageBoxIconType iconType, int numButtons,
                                                        juce::Component* associatedComponent)
{
    auto* window = juce::LookAndFeel_V2::createAlertWindow (title, message, button1, button2, button3, iconType,
                                                            numButtons, associatedComponent);

    // Grows the window by 25 px on every side, 50 px wider and 50 px taller in all, about the same
    // centre.
    window->setBounds (window->getBounds().expanded (25));

    // Only text buttons move, 5 px right and 40 px down in the window's own coordinates, into the
    // extra room.
    for (auto* child : window->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            button->setBounds (button->getBounds() + juce::Point<int> (5, 40));

    return window;
}

void EditorTextButton::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                                     const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout)
{
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    // A 2 px stroke centred on the window's edge, so only its inner 1 px lies inside the window;
    // the fill below starts just within it.
    g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), 0.0f, 2.0f);

    const auto inner = alert.getLocalBounds().reduced (1);
    // Clipping to the inner area keeps the overhanging icon and the text off the border.
    g.reduceClipRegion (inner);

    g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle (inner.toFloat(), 0.0f);

    // The icon is at most 150 px and at most 20 px taller than the inner area.
    auto iconSize = juce::jmin (alertIconSpace, inner.getHeight() + 20);

    // With extra components or more than two buttons the icon is also held to the text area's
    // height plus 10: a 60 px text area allows at most 70 px.
    if (alert.containsAnyExtraComponents() || alert.getNumButtons() > 2)
        iconSize = juce::jmin (iconSize, textArea.getHeight() + 10);

    auto iconSpace = 0;

    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        // The icon hangs over the top-left corner and is clipped there.
        drawAlertIcon (g, alert.getAlertType(), { iconSize / -10, iconSize / -10, iconSize, iconSize });
        // The indent is the full 150 px, whatever size the icon got.
        iconSpace = alertIconSpace;
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));

    // The message starts 30 px from the top and stops above the 20 px button row and a further 20
    // px: an inner height of 200 gives a 160 px area.
    const juce::Rectangle<int> messageArea (inner.getX() + iconSpace, 30, inner.getWidth(),
                                            inner.getHeight() - getAlertWindowButtonHeight() - 20);
    textLayout.draw (g, messageArea.toFloat());
}

void EditorTextButton::drawAlertIcon (juce::Graphics& g, juce::MessageBoxIconType iconType,
                                      juce::Rectangle<int> iconArea)
{
    const auto area = iconArea.toFloat();
    juce::Path icon;
    juce::Colour colour;
    juce::String character;

    if (iconType == juce::MessageBoxIconType::WarningIcon)
    {
        // Apex at the top centre, base along the bottom edge.
        icon.addTriangle (area.getCentreX(), area.getY(), area.getRight(), area.getBottom(), area.getX(),
                          area.getBottom());
        icon = icon.createPathWithRoundedCorners (5.0f);
        colour = juce::Colour (0x80ff4000);
        character = "!";
    }
    else
    {
        icon.addEllipse (area);
        colour = juce::Colour (0xff00b0b9).withAlpha (0.4f);
        // Info gets "i"; every other type that is not a warning, questions included, gets "?".
        character = iconType == juce::MessageBoxIconType::InfoIcon ? "i" : "?";
    }

    // Filled with the even-odd rule, the character shows as a hole in the shape.
    juce::GlyphArrangement glyphs;
    // One bold line centred in the area at 90% of its height.
    glyphs.addFittedText (juce::Font (area.getHeight() * 0.9f, juce::Font::bold), character, area.getX(),
                          area.getY(), area.getWidth(), area.getHeight(), juce::Justification::centred, 1);
    // The glyph outlines join the shape's path, so one fill draws both.
    glyphs.createPath (icon);
    icon.setUsingNonZeroWinding (false);

    g.setColour (colour);
    g.fillPath (icon);
}

int EditorTextButton::getAlertWindowButtonHeight()
{
    // A fixed 20 px, also taken off the message area in drawAlertBox.
    return 20;
}

juce::Font EditorTextButton::getAlertWindowTitleFont()
{
    // Title, message and button text all use the framework's default typeface at 20 px, not the
    // look's embedded one.
    return juce::Font (alertFontHeight);
}

juce::Font EditorTextButton::getAlertWindowMessageFont()
{
    return juce::Font (alertFontHeight);
}

juce::Font EditorTextButton::getAlertWindowFont()
{
    return juce::Font (alertFontHeight);
}

//==============================================================================
void EditorTextButton::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                          bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                          const juce::String& text, const juce::String& shortcutKeyText,
                                          const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        // An engraved line: a dark row over a light one.
        auto line = area.reduced (5, 0);
        // Drops the line to the middle: in a 10 px separator 4 px are removed, so the dark row
        // falls at 4 and the light row at 5 within the area.
        line.removeFromTop (area.getHeight() / 2 - 1);

        g.setColour (juce::Colour (0x33000000));
        g.fillRect (line.removeFromTop (1));
        g.setColour (juce::Colour (0x66ffffff));
        g.fillRect (line.removeFromTop (1));
        return;
    }

    // Everything in the item is drawn 1 px in from its edges.
    auto row = area.reduced (1);

    // A highlighted item shows its highlight even when it cannot be chosen.
    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (row);
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId));
    }

    if (! isActive)
        g.setOpacity (0.3f);

    const auto areaHeight = (float) area.getHeight();
    // The item text takes 90% of the row height, so a 24 px row gets a 21.6 px font, whatever
    // height getPopupMenuFont set.
    const auto itemFont = getPopupMenuFont().withHeight (0.9f * areaHeight);
    g.setFont (itemFont);

    // A column 0.9 times the row height wide at the left holds the icon or tick; the text begins
    // after it whether or not either is drawn.
    const auto column = row.removeFromLeft (juce::roundToInt (0.9f * areaHeight)).toFloat();

    if (icon != nullptr)
    {
        icon->drawWithin (g, column, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
        // An icon adds a further gap of 0.45 times the row height before the text.
        row.removeFromLeft (juce::roundToInt (0.45f * areaHeight));
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        // The tick is fitted, keeping its proportions, into the column less a fifth of its width
        // on each side.
        g.fillPath (tick, tick.getTransformToScaleToFit (column.reduced (column.getWidth() / 5.0f, 0.0f), true));
    }

    if (hasSubMenu)
    {
        // Sized from the 20 px menu font's ascent rather than the row, so the arrow does not grow
        // or shrink with the row height.
        const auto arrowHeight = 0.6f * getPopupMenuFont().getAscent();
        const auto x = (float) row.removeFromRight ((int) arrowHeight).getX();
        const auto middle = (float) row.getCentreY();

        juce::Path arrow;
        arrow.startNewSubPath (x, middle - arrowHeight * 0.5f);
        arrow.lineTo (x + arrowHeight * 0.6f, middle);
        arrow.lineTo (x, middle + arrowHeight * 0.5f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f));
    }

    // Leaves 3 px between the text and the right edge or the arrow.
    row.removeFromRight (3);
    g.drawFittedText (text, row, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // A quarter smaller and slightly narrower than the item text, drawn right-aligned over the
        // same row.
        auto shortcutFont = itemFont.withHeight (itemFont.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, row, juce::Justification::centredRight, true);
    }
}

juce::Font EditorTextButton::getPopupMenuFont()
{
    // Because getLabelFont returns this same member, once a menu has asked for its font, labels
    // drawn through drawLabel count lines per 20 px: a 45 px text area then allows two.
    font.setHeight (menuFontHeight);
    return font;
}

void EditorTextButton::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                  int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    // The framework's rule, which measures the text in this look's menu font.
    juce::LookAndFeel_V4::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth,
                                                     idealHeight);
}

//==============================================================================
void EditorTextButton::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                     juce::ComboBox& box)
{
    // Square corners inside a property panel's choice component, 3 px corners elsewhere.
    const auto cornerSize = box.findParentComponentOfClass<juce::ChoicePropertyComponent>() != nullptr ? 0.0f
                                                                                                       : 3.0f;

    // Filled at twice the box's size, so that only the top-left corner falls inside and shows rounded.
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (juce::Rectangle<int> (0, 0, width * 2, height * 2).toFloat(), cornerSize);

    const auto right = (float) width;
    // Integer halving: a 25 px box puts the middle at 12.
    const auto middle = (float) (height / 2);

    juce::Path arrow;
    // A chevron from 17 px to 3 px in from the right edge, its point 5 px below its ends at 10 px
    // in.
    arrow.startNewSubPath (right - 17.0f, middle - 2.0f);
    arrow.lineTo (right - 10.0f, middle + 3.0f);
    arrow.lineTo (right - 3.0f, middle - 2.0f);

    // Nearly opaque when enabled, faint when disabled.
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.strokePath (arrow, juce::PathStrokeType (2.0f));
}

juce::Font EditorTextButton::getComboBoxFont (juce::ComboBox& box)
{
    auto boxFont = juce::LookAndFeel_V2::getComboBoxFont (box);
    // A fixed 20 px whatever the box height, in the typeface the V2 look picks.
    boxFont.setHeight (20.0f);
    return boxFont;
}

void EditorTextButton::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The text label sits 1 px in from the top left, 10 px narrower and 3 px shorter than the box.
    label.setBounds (1, 1, box.getWidth() - 10, box.getHeight() - 3);
    label.setFont (getComboBoxFont (box));
}

//==============================================================================
void EditorTextButton::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // The look's font and the label's border go to the shared routine, which draws the text at the
    // text area's full height.
    drawLabelAtFullHeight (g, label, getLabelFont (label), getLabelBorderSize (label));
}

juce::Font EditorTextButton::getLabelFont (juce::Label&)
{
    return font;
}
