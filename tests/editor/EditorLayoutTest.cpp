/*
 * Checks the editor body as it opens: each child's name, bounds and stacking order, the knobs'
 * settings, the switches' states and pictures, the button images, the category box's mapping of
 * category numbers to three entries, and that opening changes no parameter. The children table
 * runs bottom to top, so row i is the body's child i, and the value floater is the one extra child
 * on top. Drawing is checked by painting components into images and comparing their pixels, or
 * their brightness, with the resource images the buttons are built from.
 */
#include "EditorTestSupport.h"

#include "processor/ParameterIds.h"
#include "processor/ProcessorTestSupport.h"

#include <BinaryData.h>

#include <vector>

using namespace EditorTestSupport;

namespace
{
struct ChildRow
{
    const char* name;
    juce::Rectangle<int> bounds;
};

// Every child of the body, bottom to top: the order in which they are added.
const ChildRow children[] = {
    { "parHighCut", { 26, 475, 140, 140 } },      { "parHighDamp", { 218, 475, 140, 140 } },
    { "parDecay", { 442, 475, 140, 140 } },       { "parEchoDelay", { 666, 475, 140, 140 } },
    { "parEchoDelayBPM", { 666, 475, 140, 140 } }, { "parEchoFeedback", { 858, 475, 140, 140 } },
    { "parEchoGain", { 858, 675, 140, 140 } },    { "parLowCut", { 26, 675, 140, 140 } },
    { "parLowDamp", { 218, 675, 140, 140 } },     { "parSpread", { 442, 675, 140, 140 } },
    { "parPitch", { 218, 875, 140, 140 } },       { "parTarnDelay", { 442, 875, 140, 140 } },
    { "parEchoBounce", { 677, 702, 133, 117 } },  { "parLRCross", { 76, 862, 128, 90 } },
    { "parMono", { 76, 958, 128, 90 } },          { "parDryToggle", { 768, 1016, 72, 60 } },
    { "parDry", { 666, 875, 140, 140 } },         { "parWet", { 858, 875, 140, 140 } },
    { "leftMeter", { 15, 880, 16, 170 } },        { "rightMeter", { 39, 880, 16, 170 } },
    { "programName", { 36, 1118, 386, 40 } },     { "menuButton", { 724, 1114, 128, 52 } },
    { "presetUp", { 668, 1120, 40, 40 } },        { "presetDown", { 618, 1120, 40, 40 } },
    { "parCategory", { 438, 1118, 128, 38 } },    { "MainPanel", { 24, 24, 976, 402 } },
    { "parBeats", { 694, 652, 96, 64 } },
};

// The five toggling image buttons, for tests that set or read every switch at once.
const char* const switches[] = { "parEchoBounce", "parLRCross", "parMono", "parDryToggle", "parBeats" };

// getNamedResource fills size through its reference argument, and the bytes are decoded through
// the image cache.
juce::Image resourceImage (const char* name)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (name, size);
    return juce::ImageCache::getFromMemory (data, size);
}

// Whether a switch shows its on picture: the button, painted alone, against its two images as the button draws
// them (scaled into it, proportions kept).
bool showsOnImage (juce::ImageButton& button)
{
    const auto drawn = snapshotOf (button);
    // Draws the given image centred into a blank image of the button's size and counts the pixels
    // whose brightness differs from the snapshot by more than 0.1.
    auto differingPixels = [&] (const juce::Image& image) {
        juce::Image expected (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
        {
            juce::Graphics g (expected);
            g.drawImageWithin (image, 0, 0, button.getWidth(), button.getHeight(), juce::RectanglePlacement::centred);
        }
        int count = 0;
        for (int y = 0; y < drawn.getHeight(); ++y)
            for (int x = 0; x < drawn.getWidth(); ++x)
                count += std::abs (drawn.getPixelAt (x, y).getBrightness() - expected.getPixelAt (x, y).getBrightness())
                         > 0.1f;
        return count;
    };
    // The image with fewer differing pixels is taken as the one shown; a tie, as with two
    // identical images, counts as the off picture.
    return differingPixels (button.getDownImage()) < differingPixels (button.getNormalImage());
}

// Exact comparison. Different sizes are unequal at once; otherwise every pixel must match, so two
// empty images compare equal.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

TEST (EditorLayout, EveryChildInItsPlaceAndOrder)
{
    OpenEditor window;
    auto& body = window.body();
    EXPECT_TRUE (body.getName().isEmpty());
    EXPECT_EQ (body.backgroundWidth, 1024);
    EXPECT_EQ (body.backgroundHeight, 1200);

    const int rows = int (std::size (children));
    // One child more than the table: the value floater.
    ASSERT_EQ (body.getNumChildComponents(), rows + 1);
    for (int i = 0; i < rows; ++i)
    {
        const auto& row = children[i];
        // Child i must be row i, so the order of adding is checked along with the bounds.
        auto* child = body.getChildComponent (i);
        EXPECT_EQ (child->getName(), row.name) << "position " << i;
        EXPECT_EQ (child->getBounds(), row.bounds) << row.name;
    }

    // The value floater lies above everything, nameless, hidden and blind to the mouse.
    auto* floater = body.getChildComponent (rows);
    EXPECT_EQ (floater, &body.valueFloater);
    EXPECT_TRUE (floater->getName().isEmpty());
    EXPECT_FALSE (floater->isVisible());
    EXPECT_EQ (floater->getWidth(), 128);
    EXPECT_EQ (floater->getHeight(), 32);
    bool clicksSelf = true, clicksChildren = true;
    // Both flags start true, so the check fails unless the call sets them false.
    floater->getInterceptsMouseClicks (clicksSelf, clicksChildren);
    EXPECT_FALSE (clicksSelf);
    EXPECT_FALSE (clicksChildren);
    EXPECT_EQ (body.valueFloater.findColour (juce::Label::backgroundColourId), juce::Colour (0xc0601010));

    // Program 0 has the beats off: the milliseconds knob shows, the beats knob is hidden; everything else shows.
    for (int i = 0; i < rows; ++i)
        EXPECT_EQ (body.getChildComponent (i)->isVisible(), juce::String (children[i].name) != "parEchoDelayBPM")
            << children[i].name;

    EXPECT_EQ (body.programNameLabel.getText(), window.processor.programName.get());
    EXPECT_FALSE (body.showHelp);
    // The timer's tick is what the behaviour tests call directly as timerCallback.
    EXPECT_TRUE (body.isTimerRunning());
    EXPECT_EQ (body.getTimerInterval(), 100);
}

TEST (EditorLayout, KnobsTurnThroughTheirArcAndFollowTheirParameters)
{
    OpenEditor window;
    // Switches among the first 18 children fail the cast and are skipped, so only sliders are
    // checked.
    for (int i = 0; i < 18; ++i)
    {
        auto* slider = dynamic_cast<juce::Slider*> (window.body().getChildComponent (i));
        if (slider == nullptr)
            continue;
        SCOPED_TRACE (slider->getName().toStdString());
        EXPECT_EQ (slider->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (slider->getTextBoxPosition(), juce::Slider::NoTextBox);
        const auto rotary = slider->getRotaryParameters();
        // Every knob shares the same arc and stops at its ends.
        EXPECT_FLOAT_EQ (rotary.startAngleRadians, 3.7524579f);
        EXPECT_FLOAT_EQ (rotary.endAngleRadians, 8.813912f);
        EXPECT_TRUE (rotary.stopAtEnd);
        // A slider's name is its parameter id, so its value can be compared with the parameter's
        // plain value.
        EXPECT_FLOAT_EQ (float (slider->getValue()),
                         ProcessorTestSupport::plain (window.processor, slider->getName().toRawUTF8()));
    }
}

TEST (EditorLayout, SwitchesShowTheirParametersWhenTheEditorOpens)
{
    // Every switch starts on, and its attachment turns it off: both directions, each switch.
    for (const float value : { 1.0f, 0.0f })
    {
        OpenEditor window;
        // The editor is closed before the switches change and reopened after, so their states come
        // from the attachments made on opening.
        window.close();
        for (const auto* id : switches)
            window.processor.parameters.getParameter (id)->setValueNotifyingHost (value);
        window.open();

        for (const auto* id : switches)
        {
            auto& button = window.child<juce::ImageButton> (id);
            // A value above 0.5 reads as on.
            EXPECT_EQ (button.getToggleState(), value > 0.5f) << id;
            EXPECT_EQ (showsOnImage (button), value > 0.5f) << id;
        }
        EXPECT_EQ (window.child ("parEchoDelayBPM").isVisible(), value > 0.5f);
        EXPECT_EQ (window.child ("parEchoDelay").isVisible(), value < 0.5f);
        // Opening shows no floater even though the attachments moved every switch.
        EXPECT_FALSE (window.body().valueFloater.isVisible());
    }
}

TEST (EditorLayout, ButtonsCarryTheirImages)
{
    const struct
    {
        const char* name;
        const char* off;
        const char* on;
        // Zero where hovering leaves the drawing unchanged, nonzero where it changes it.
        juce::uint32 overOverlay;
        bool isSwitch; // clicks toggle it, and its images keep their proportions
    } rows[] = {
        { "parEchoBounce", "CrossFeed_Off_png", "CrossFeed_On_png", 0, true },
        { "parLRCross", "LR_Cross_Off_png", "LR_Cross_On_png", 0, true },
        { "parMono", "LR_Cross_Off_png", "LR_Cross_On_png", 0, true },
        { "parDryToggle", "Dry_Off_png", "Dry_On_png", 0, true },
        { "parBeats", "BPM_Off_png", "BPM_On_png", 0, true },
        { "menuButton", "MenuOff_png", "MenuOn_png", 0x20ffffff, false },
        { "presetUp", "PresetUp_Off_png", "PresetUp_On_png", 0x204f4f4f, false },
        { "presetDown", "PresetDown_Off_png", "PresetDown_On_png", 0x204f4f4f, false },
    };

    OpenEditor window;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        auto& button = window.child<juce::ImageButton> (row.name);
        // Normal and over images are the off picture and the down image is the on picture, which
        // is what showsOnImage compares a switch against.
        EXPECT_TRUE (samePixels (button.getNormalImage(), resourceImage (row.off)));
        EXPECT_TRUE (samePixels (button.getOverImage(), resourceImage (row.off)));
        EXPECT_TRUE (samePixels (button.getDownImage(), resourceImage (row.on)));
        EXPECT_EQ (button.getClickingTogglesState(), row.isSwitch);

        // Hovering: the menu button lightens, the preset buttons shade, the switches stay as they are.
        const auto normal = snapshotOf (button);
        // The state is set only for one snapshot and put back, so later rows start unhovered.
        button.setState (juce::Button::buttonOver);
        const auto over = snapshotOf (button);
        button.setState (juce::Button::buttonNormal);
        EXPECT_EQ (samePixels (normal, over), row.overOverlay == 0);
    }

    // The command buttons are exactly their images' size; the echo-bounce switch scales 128 x 112 into 133 x 117.
    EXPECT_EQ (resourceImage ("MenuOff_png").getBounds(), window.child ("menuButton").getLocalBounds());
    // This passes only if the switch is on in the opening program and draws its image scaled as
    // showsOnImage draws its reference, centred with proportions kept.
    EXPECT_TRUE (showsOnImage (window.child<juce::ImageButton> ("parEchoBounce")));
}

TEST (EditorLayout, CategoryBoxShowsTheCategoryAndLeavesItAsItWas)
{
    // Categories 0 to 2 read Halls, 3 to 7 Spaces, and 8 to 10 Effects.
    const char* const expected[] = { "Halls",  "Halls",  "Halls",  "Spaces", "Spaces", "Spaces",
                                     "Spaces", "Spaces", "Effects", "Effects", "Effects" };
    for (int category = 0; category <= 10; ++category)
    {
        OpenEditor window;
        window.close();
        ProcessorTestSupport::setPlain (window.processor, ParameterIds::category, float (category));
        window.open();

        auto& box = window.child<juce::ComboBox> ("parCategory");
        EXPECT_EQ (box.getText(), expected[category]) << category;
        // Showing the category does not rewrite it: category 4 stays 4 although the box holds only
        // three entries.
        EXPECT_FLOAT_EQ (ProcessorTestSupport::plain (window.processor, ParameterIds::category), float (category));
    }

    OpenEditor window;
    auto& box = window.child<juce::ComboBox> ("parCategory");
    ASSERT_EQ (box.getNumItems(), 3);
    EXPECT_EQ (box.getItemId (0), 1);
    EXPECT_EQ (box.getItemId (2), 3);
    // Choosing an entry writes a single category value: id 3 gives 10 and id 2 gives 5.
    box.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (ProcessorTestSupport::plain (window.processor, ParameterIds::category), 10.0f);
    box.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (ProcessorTestSupport::plain (window.processor, ParameterIds::category), 5.0f);
}

TEST (EditorLayout, OpeningTheEditorChangesNoParameter)
{
    // Programs with switches off and on, the beats echo, mono, and values that sit between a slider's steps.
    for (const int program : { 0, 28, 36, 62 })
    {
        TarnwickAudioProcessor processor;
        processor.setCurrentProgram (program);
        // A slider that snapped this value to its steps while opening would change it.
        ProcessorTestSupport::setPlain (processor, ParameterIds::decay, 4.123456f);
        ProcessorTestSupport::setPlain (processor, ParameterIds::category, 4.0f);
        // 0.3 is neither off nor on, so a switch attachment writing back 0 or 1 would change it.
        ProcessorTestSupport::setPlain (processor, ParameterIds::mono, 0.3f);
        const auto before = ProcessorTestSupport::allNormalised (processor);

        ProcessorTestSupport::HostRecorder host;
        processor.addListener (&host);
        {
            // The editor is created and destroyed inside this scope, and queued messages run while
            // it exists, so anything it posts while opening is delivered before the comparison.
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
            runPendingMessages();
        }
        processor.removeListener (&host);

        EXPECT_EQ (ProcessorTestSupport::allNormalised (processor), before) << program;
        // HostRecorder collects the index of each parameter the host is told about, so an empty
        // list means no notification at all.
        EXPECT_TRUE (host.changed.empty()) << program << ": " << host.changed.size() << " notifications";
    }
}
