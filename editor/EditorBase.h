#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class TarnwickAudioProcessor;
class Meter;
class MainPanel;
class RotaryTick;
class EditorTextButton;
class FloaterFeel;

// The editor body: every control of the plug-in window, laid out once in the pixel grid of the 1024 by 1200
// background and shown scaled as a whole by the window. Each control that shows a parameter carries the parameter's
// identifier as its name and is bound to it by an attachment; the names are also the keys of the help texts.
//
// Construction and teardown are in EditorBase.cpp, the reactions to the mouse, the controls and the timer in
// EditorBaseBehaviour.cpp, the main menu and program files in EditorBaseMenu.cpp.
class EditorBase : public juce::Component,
                   public juce::Button::Listener,
                   public juce::Label::Listener,
                   public juce::Slider::Listener,
                   public juce::ComboBox::Listener,
                   public juce::Timer
{
public:
    explicit EditorBase (TarnwickAudioProcessor& processor);
    ~EditorBase() override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;
    void labelTextChanged (juce::Label* label) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void timerCallback() override;

    void loadImages();
    void setupRotarySlider (juce::Slider& slider, const juce::String& parameterID, int x, int y, int size);

    // The value floater over a control named after a parameter: with the parameter's current value, or a given one.
    void showCurrentValueFloater (juce::Component& component);
    void showValueFloater (juce::Component& component, float value);

    // The main menu: rebuilt before every opening, its result handled when it closes (no body: nothing happens).
    void buildMainMenu();
    static void mainMenuItemChosen (int result, EditorBase* body);

    // Program files: the choosers and their completion callbacks, and the file work they hand over to.
    void loadProgram();
    void saveProgram();
    void loadProgramChosen (const juce::FileChooser& chooser);
    void saveProgramChosen (const juce::FileChooser& chooser);
    void loadProgramFile (const juce::File& file);
    bool saveProgramFile (const juce::File& file);

    // Members in the order of construction; the destructor relies on their reverse order.
    std::unique_ptr<juce::FileChooser> fileChooser;
    int backgroundWidth = 0;
    int backgroundHeight = 0;
    TarnwickAudioProcessor& processor;

    juce::Image backgroundImage;
    juce::Image echoBounceOffImage, echoBounceOnImage;
    juce::Image menuOffImage, menuOnImage;
    juce::Image presetDownOffImage, presetDownOnImage;
    juce::Image presetUpOffImage, presetUpOnImage;
    juce::Image dryOffImage, dryOnImage;
    juce::Image crossOverOffImage, crossOverOnImage;
    juce::Image beatsOffImage, beatsOnImage;
    juce::Image beatTicksImage;

    juce::Slider highCutSlider, highDampSlider, decaySlider, echoDelaySlider, echoDelayBeatsSlider;
    juce::Slider echoFeedbackSlider, echoGainSlider, lowCutSlider, lowDampSlider, spreadSlider;
    juce::Slider pitchSlider, inputDelaySlider, drySlider, wetSlider;

    juce::ImageButton echoBounceButton { juce::String() }, menuButton { juce::String() };
    juce::ImageButton presetDownButton { juce::String() }, presetUpButton { juce::String() };
    juce::ImageButton dryToggleButton { juce::String() }, lrCrossButton { juce::String() };
    juce::ImageButton monoButton { juce::String() }, beatsButton { juce::String() };

    juce::ComboBox categoryBox { juce::String() };
    juce::PopupMenu mainMenu;
    std::array<juce::PopupMenu, 3> categoryMenus;
    juce::Label valueFloater { juce::String(), juce::String() };
    std::unique_ptr<Meter> leftMeter, rightMeter;
    std::unique_ptr<MainPanel> mainPanel;
    std::unique_ptr<RotaryTick> rotaryLook;
    std::unique_ptr<EditorTextButton> textLook;
    std::unique_ptr<FloaterFeel> floaterLook;
    bool showHelp = false;
    juce::Label programNameLabel;

    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachments;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachments;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ComboBoxAttachment> comboBoxAttachments;

private:
    void setupSwitch (juce::ImageButton& button, const char* parameterID, const juce::Image& off,
                      const juce::Image& on, juce::Rectangle<int> bounds);
    void setupCommandButton (juce::ImageButton& button, const char* name, const juce::Image& off,
                             const juce::Image& on, juce::Colour overOverlay, juce::Rectangle<int> bounds);
    void placeValueFloater (juce::Component& component, const juce::String& text);
    void reportFailedSave (const juce::File& file);

    // Set while a body built off the message thread waits for its controls' first values (see the constructor).
    bool awaitingFirstValues = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorBase)
};
