/*
 * Builds the plug-in window's controls in the background's pixel grid and binds each parameter
 * control to its parameter through an attachment. The constructor loads the images and makes the
 * look-and-feel objects. It then creates the display panel, knobs, switches, meters, program
 * label, command buttons and category box, in an order that the attachments' first updates depend
 * on. Knobs and switches get their listener before their attachment, so those updates already
 * reach the behaviour code. The value floater is hidden after all of them. The destructor detaches
 * every look-and-feel before the members that own them are destroyed.
 */
#include "editor/EditorBase.h"

#include "editor/EditorTextButton.h"
#include "editor/FloaterFeel.h"
#include "editor/MainPanel.h"
#include "editor/Meter.h"
#include "editor/RotaryTick.h"
#include "processor/ParameterIds.h"
#include "processor/TarnwickAudioProcessor.h"

#include <BinaryData.h>

namespace
{
// Goes through the framework's image cache, so repeated loads of the same embedded data can reuse
// one decoded image.
juce::Image imageFrom (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); }

// The rotary arc in radians clockwise from 12 o'clock: minimum at 215 degrees, maximum one turn plus 145 degrees.
constexpr float rotaryStartAngle = 3.7524579f;
// The knob travels end minus start ≈ 5.06 radians, that is 505 − 215 = 290 degrees.
constexpr float rotaryEndAngle = 8.813912f;
// Every knob is a 140-pixel square in the background's grid.
constexpr int knobSize = 140;

// A pointer to member lets one table name each slider; the constructor reaches the slider through
// this->*knob.
struct KnobPlace
{
    juce::Slider EditorBase::*knob;
    const char* parameterID;
    int x, y;
};

// Knobs in the order they are made: twelve before the switches, the dry and wet knobs after them.
const KnobPlace knobsBeforeSwitches[] = {
    { &EditorBase::highCutSlider, ParameterIds::highCut, 26, 475 },
    { &EditorBase::highDampSlider, ParameterIds::highDamp, 218, 475 },
    { &EditorBase::decaySlider, ParameterIds::decay, 442, 475 },
    { &EditorBase::echoDelaySlider, ParameterIds::echoDelay, 666, 475 },
    { &EditorBase::echoDelayBeatsSlider, ParameterIds::echoDelayBeats, 666, 475 },
    { &EditorBase::echoFeedbackSlider, ParameterIds::echoFeedback, 858, 475 },
    { &EditorBase::echoGainSlider, ParameterIds::echoGain, 858, 675 },
    { &EditorBase::lowCutSlider, ParameterIds::lowCut, 26, 675 },
    { &EditorBase::lowDampSlider, ParameterIds::lowDamp, 218, 675 },
    { &EditorBase::spreadSlider, ParameterIds::spread, 442, 675 },
    { &EditorBase::pitchSlider, ParameterIds::pitch, 218, 875 },
    { &EditorBase::inputDelaySlider, ParameterIds::inputDelay, 442, 875 },
};
// Made after the four switches, so these two knobs come later in the child list and lie above
// earlier children in z-order.
const KnobPlace knobsAfterSwitches[] = {
    { &EditorBase::drySlider, ParameterIds::dry, 666, 875 },
    { &EditorBase::wetSlider, ParameterIds::wet, 858, 875 },
};

constexpr juce::uint32 floaterBackground = 0xc0601010;
constexpr juce::uint32 menuOverOverlay = 0x20ffffff;
constexpr juce::uint32 presetOverOverlay = 0x204f4f4f;
} // namespace

EditorBase::EditorBase (TarnwickAudioProcessor& p) : processor (p)
{
    // Images come first: the switches and command buttons are given them below, and
    // backgroundWidth and backgroundHeight are read from the background.
    loadImages();

    // The look-and-feel objects are owned here and must outlive every component that uses them;
    // the destructor detaches them before the members go.
    rotaryLook = std::make_unique<RotaryTick>();
    textLook = std::make_unique<EditorTextButton>();
    floaterLook = std::make_unique<FloaterFeel>();

    rotaryLook->setColour (juce::Slider::thumbColourId, juce::Colour (0xff404040));
    rotaryLook->setColour (juce::Slider::trackColourId, juce::Colour (0xff000000));
    textLook->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xffe3e3d7));
    textLook->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffffffff));
    textLook->setColour (juce::PopupMenu::textColourId, juce::Colour (0xff500000));
    textLook->setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xffff2828));
    textLook->setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xffe3e3d7));
    textLook->setColour (juce::ComboBox::textColourId, juce::Colour (0xff500000));
    textLook->setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff000000));

    // Before the first knob: a knob's first update from its attachment already asks the display to repaint.
    mainPanel = std::make_unique<MainPanel> (processor);

    // echoDelaySlider and echoDelayBeatsSlider share the place 666, 475; only one of them stays
    // visible, chosen from the beats switch further down.
    for (const auto& place : knobsBeforeSwitches)
        setupRotarySlider (this->*place.knob, place.parameterID, place.x, place.y, knobSize);

    // Rectangles are x, y, width and height in the background's grid.
    setupSwitch (echoBounceButton, ParameterIds::echoBounce, echoBounceOffImage, echoBounceOnImage,
                 { 677, 702, 133, 117 });
    setupSwitch (lrCrossButton, ParameterIds::lrCross, crossOverOffImage, crossOverOnImage, { 76, 862, 128, 90 });
    // The mono switch reuses the cross-over images.
    setupSwitch (monoButton, ParameterIds::mono, crossOverOffImage, crossOverOnImage, { 76, 958, 128, 90 });
    setupSwitch (dryToggleButton, ParameterIds::dryToggle, dryOffImage, dryOnImage, { 768, 1016, 72, 60 });

    for (const auto& place : knobsAfterSwitches)
        setupRotarySlider (this->*place.knob, place.parameterID, place.x, place.y, knobSize);

    // Named like the other controls, so mouseEnter handles the meters as well.
    leftMeter = std::make_unique<Meter> (processor, 0);
    leftMeter->setBounds (15, 880, 16, 170);
    leftMeter->setName ("leftMeter");
    addAndMakeVisible (*leftMeter);
    rightMeter = std::make_unique<Meter> (processor, 1);
    rightMeter->setBounds (39, 880, 16, 170);
    rightMeter->setName ("rightMeter");
    addAndMakeVisible (*rightMeter);

    programNameLabel.setColour (juce::Label::textColourId, juce::Colours::darkred);
    programNameLabel.setColour (juce::Label::textWhenEditingColourId, juce::Colours::darkred);
    programNameLabel.setJustificationType (juce::Justification::centred);
    // Editing starts on a single click, and losing focus keeps the typed text; labelTextChanged
    // passes the result to the processor as the current program's name.
    programNameLabel.setEditable (true, false, false);
    programNameLabel.setFont (juce::Font (48.0f));
    // Only the initial text; timerCallback reloads it whenever the processor sets needsUiRefresh.
    programNameLabel.setText (processor.programName.get(), juce::dontSendNotification);
    programNameLabel.setBounds (36, 1118, 386, 40);
    programNameLabel.addListener (this);
    programNameLabel.setLookAndFeel (textLook.get());
    programNameLabel.setName ("programName");
    addAndMakeVisible (programNameLabel);

    // Command buttons have no attachment; buttonClicked acts on them directly.
    setupCommandButton (menuButton, "menuButton", menuOffImage, menuOnImage, juce::Colour (menuOverOverlay),
                        { 724, 1114, 128, 52 });
    setupCommandButton (presetUpButton, "presetUp", presetUpOffImage, presetUpOnImage,
                        juce::Colour (presetOverOverlay), { 668, 1120, 40, 40 });
    setupCommandButton (presetDownButton, "presetDown", presetDownOffImage, presetDownOnImage,
                        juce::Colour (presetOverOverlay), { 618, 1120, 40, 40 });

    // The box gets its listener only after the attachment's first update, and is not touched afterwards: opening
    // the editor leaves the category as it was.
    categoryBox.addItem ("Halls", 1);
    categoryBox.addItem ("Spaces", 2);
    categoryBox.addItem ("Effects", 3);
    categoryBox.setJustificationType (juce::Justification::centred);
    // The items must exist before the attachment, whose first update selects one of them; item ids
    // start at 1 because the framework rejects id 0.
    comboBoxAttachments.add (new juce::AudioProcessorValueTreeState::ComboBoxAttachment (
        processor.parameters, ParameterIds::category, categoryBox));
    categoryBox.setLookAndFeel (textLook.get());
    categoryBox.setBounds (438, 1118, 128, 38);
    categoryBox.addListener (this);
    categoryBox.setName (ParameterIds::category);
    addAndMakeVisible (categoryBox);

    // The display spans (24, 24) to (1000, 426), clear of the knob rows that start at y 475.
    mainPanel->setBounds (24, 24, 976, 402);
    mainPanel->setName ("MainPanel");
    addAndMakeVisible (*mainPanel);

    // If the parameter is on, this switch stays on with no click, so buttonClicked never runs for
    // it; the three lines below set the echo knobs' visibility in either case.
    setupSwitch (beatsButton, ParameterIds::beats, beatsOffImage, beatsOnImage, { 694, 652, 96, 64 });

    const bool beatsOn = beatsButton.getToggleState();
    echoDelayBeatsSlider.setVisible (beatsOn);
    echoDelaySlider.setVisible (! beatsOn);

    // Listens to every nested child as well, so mouseEnter and mouseExit receive the control under
    // the mouse as event.eventComponent.
    addMouseListener (this, true);

    // The switches' first updates may have shown the floater; it starts hidden.
    valueFloater.setColour (juce::Label::backgroundColourId, juce::Colour (floaterBackground));
    valueFloater.setJustificationType (juce::Justification::centred);
    // Clicks pass through the floater to the control beneath it.
    valueFloater.setInterceptsMouseClicks (false, false);
    valueFloater.setLookAndFeel (floaterLook.get());
    addAndMakeVisible (valueFloater);
    valueFloater.setVisible (false);
    valueFloater.setFont (juce::Font (40.0f));
    // A height of 32 is what makes placeValueFloater's centre, 20 pixels above a control's top,
    // leave the 4-pixel gap: 20 − 32 / 2 = 4.
    valueFloater.setSize (128, 32);

    // A host may build the window on a thread of its own while the framework's message thread is another (a VST3
    // host on Linux asks for the view before it hands the plug-in its run loop). The attachments then set their
    // controls from the parameters later, on the message thread. Those first values belong to opening and show
    // no floater; this message comes after theirs.
    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        // While set, showValueFloater ignores changes, so the attachments' delayed first values
        // show nothing.
        awaitingFirstValues = true;
        // The SafePointer becomes null if the body is deleted before the message runs, so a closed
        // editor is never touched.
        juce::MessageManager::callAsync ([body = juce::Component::SafePointer<EditorBase> (this)] {
            if (body != nullptr)
                body->awaitingFirstValues = false;
        });
    }

    // timerCallback polls the processor's refresh flag ten times a second.
    startTimer (100);
}

EditorBase::~EditorBase()
{
    setLookAndFeel (nullptr);
    // An open menu still draws with mainMenu's look and feel, so it is dismissed before that is
    // cleared.
    juce::PopupMenu::dismissAllActiveMenus();
    mainMenu.setLookAndFeel (nullptr);
    // The children include every slider, button, label and box that was given rotaryLook, textLook
    // or floaterLook.
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
}

void EditorBase::loadImages()
{
    backgroundImage = imageFrom (BinaryData::Tarnwick_png, BinaryData::Tarnwick_pngSize);
    echoBounceOffImage = imageFrom (BinaryData::CrossFeed_Off_png, BinaryData::CrossFeed_Off_pngSize);
    echoBounceOnImage = imageFrom (BinaryData::CrossFeed_On_png, BinaryData::CrossFeed_On_pngSize);
    menuOffImage = imageFrom (BinaryData::MenuOff_png, BinaryData::MenuOff_pngSize);
    menuOnImage = imageFrom (BinaryData::MenuOn_png, BinaryData::MenuOn_pngSize);
    beatsOffImage = imageFrom (BinaryData::BPM_Off_png, BinaryData::BPM_Off_pngSize);
    beatsOnImage = imageFrom (BinaryData::BPM_On_png, BinaryData::BPM_On_pngSize);
    presetDownOffImage = imageFrom (BinaryData::PresetDown_Off_png, BinaryData::PresetDown_Off_pngSize);
    presetDownOnImage = imageFrom (BinaryData::PresetDown_On_png, BinaryData::PresetDown_On_pngSize);
    presetUpOffImage = imageFrom (BinaryData::PresetUp_Off_png, BinaryData::PresetUp_Off_pngSize);
    presetUpOnImage = imageFrom (BinaryData::PresetUp_On_png, BinaryData::PresetUp_On_pngSize);
    dryOffImage = imageFrom (BinaryData::Dry_Off_png, BinaryData::Dry_Off_pngSize);
    dryOnImage = imageFrom (BinaryData::Dry_On_png, BinaryData::Dry_On_pngSize);
    crossOverOffImage = imageFrom (BinaryData::LR_Cross_Off_png, BinaryData::LR_Cross_Off_pngSize);
    crossOverOnImage = imageFrom (BinaryData::LR_Cross_On_png, BinaryData::LR_Cross_On_pngSize);
    beatTicksImage = imageFrom (BinaryData::Beat_Ticks_png, BinaryData::Beat_Ticks_pngSize);

    // The grid's size is taken from the decoded background image.
    backgroundWidth = backgroundImage.getWidth();
    backgroundHeight = backgroundImage.getHeight();
}

void EditorBase::setupRotarySlider (juce::Slider& slider, const juce::String& parameterID, int x, int y, int size)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // There is no text box; a knob's value appears only in the value floater.
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.setLookAndFeel (rotaryLook.get());
    // The final true makes the knob stop at both ends instead of wrapping round.
    slider.setRotaryParameters (rotaryStartAngle, rotaryEndAngle, true);
    // The name is the parameter ID, which the floater and the help lookup use to find the
    // parameter.
    slider.setName (parameterID);
    addAndMakeVisible (slider);
    slider.setBounds (x, y, size, size);
    // Listening before the attachment exists: its first update already runs sliderValueChanged.
    slider.addListener (this);
    // The attachment arrays are declared after the sliders, so they are destroyed before the
    // controls they bind.
    sliderAttachments.add (
        new juce::AudioProcessorValueTreeState::SliderAttachment (processor.parameters, parameterID, slider));
}

// Every switch starts on; its attachment's first update turns it off, through buttonClicked, when its parameter
// is off.
void EditorBase::setupSwitch (juce::ImageButton& button, const char* parameterID, const juce::Image& off,
                              const juce::Image& on, juce::Rectangle<int> bounds)
{
    const auto none = juce::Colours::transparentBlack;
    // The off image is used for normal and hovered states, the on image for pressed. A final 0
    // makes the whole bounds take clicks, whatever the image's alpha.
    button.setImages (true, true, true, off, 1.0f, none, off, 1.0f, none, on, 1.0f, none, 0.0f);
    button.setClickingTogglesState (true);
    button.setToggleState (true, juce::dontSendNotification);
    button.setBounds (bounds);
    button.setName (parameterID);
    addAndMakeVisible (button);
    // The listener is added before the attachment, as with the knobs, so the first update reaches
    // buttonClicked.
    button.addListener (this);
    buttonAttachments.add (
        new juce::AudioProcessorValueTreeState::ButtonAttachment (processor.parameters, parameterID, button));
}

void EditorBase::setupCommandButton (juce::ImageButton& button, const char* name, const juce::Image& off,
                                     const juce::Image& on, juce::Colour overOverlay, juce::Rectangle<int> bounds)
{
    const auto none = juce::Colours::transparentBlack;
    // Here proportions are not kept, so the image fills the given bounds; hovering tints the off
    // image with overOverlay.
    button.setImages (true, true, false, off, 1.0f, none, off, 1.0f, overOverlay, on, 1.0f, none, 0.0f);
    // Momentary: every click reaches buttonClicked without flipping a toggle state.
    button.setClickingTogglesState (false);
    button.addListener (this);
    button.setBounds (bounds);
    button.setName (name);
    addAndMakeVisible (button);
}
