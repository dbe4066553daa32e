/*
 * Reacts to the mouse, the controls and the timer of the editor body. Hovering a named control
 * shows a floater with its parameter's value and, when help is on, the info panel's text for that
 * name; leaving hides both. A change to a control shows the floater with the new value and asks
 * the display for a frame. The preset buttons step through the programs with wrap-round. The timer
 * picks up program changes that the processor flags.
 */
#include "editor/EditorBase.h"

#include "editor/EditorTextButton.h"
#include "editor/MainPanel.h"
#include "processor/ParameterIds.h"
#include "processor/TarnwickAudioProcessor.h"

namespace
{
// Components that never get a value floater: the nameless ones and those that show no parameter value.
bool isSkippedByFloater (const juce::String& name)
{
    static constexpr const char* skipped[] = { "MainPanel",  "presetUp",    "presetDown",
                                               "menuButton", "parCategory", "programName" };
    // An empty name covers children the body never named, such as the parts inside a control.
    if (name.isEmpty())
        return true;
    for (const auto* skippedName : skipped)
        if (name == skippedName)
            return true;
    return false;
}

// "on"/"off" for switches; whole hertz for the cut frequencies; two decimals otherwise; the unit follows directly.
juce::String valueText (const juce::String& parameterID, float value, const juce::String& label)
{
    // A parameter labelled "BOOL" shows as on or off: 1 gives "on", 0 gives "off".
    if (label == "BOOL")
        return value > 0.0f ? "on" : "off";

    const bool wholeNumber = parameterID == ParameterIds::lowCut || parameterID == ParameterIds::highCut;
    // Example: lowCut at 2300.4 with label "Hz" gives "2300Hz"; a value of 2.5 with label "s"
    // gives "2.50s".
    return juce::String (value, wholeNumber ? 0 : 2) + label;
}
} // namespace

void EditorBase::mouseEnter (const juce::MouseEvent& event)
{
    // This is the child under the mouse, because the constructor listens to nested children.
    auto& component = *event.eventComponent;
    const auto name = component.getName();

    if (name.isNotEmpty())
    {
        showCurrentValueFloater (component);

        if (showHelp)
        {
            mainPanel->infoPanel.showHelpFor (name);
            mainPanel->infoPanel.setVisible (true);
        }
    }

    // Keeps the panel up when the mouse moves from the category box onto its nameless text label.
    if (showHelp && categoryBox.isMouseOverOrDragging (true))
        mainPanel->infoPanel.setVisible (true);
}

void EditorBase::mouseExit (const juce::MouseEvent&)
{
    // Leaving any component hides both; mouseEnter on the next component shows them again.
    valueFloater.setVisible (false);
    mainPanel->infoPanel.setVisible (false);
}

void EditorBase::paint (juce::Graphics& g)
{
    g.drawImageAt (backgroundImage, 0, 0);

    // The tick image is drawn only while the beats switch is on; buttonClicked repaints when that
    // switch changes.
    if (beatsButton.getToggleState())
        g.drawImageAt (beatTicksImage, 656, 461);
}

void EditorBase::buttonClicked (juce::Button* button)
{
    if (button == &menuButton)
    {
        mainMenu.setLookAndFeel (textLook.get());
        buildMainMenu();
        mainMenu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea (menuButton.getScreenBounds()),
                                juce::ModalCallbackFunction::forComponent (mainMenuItemChosen, this));
    }
    else if (button == &presetDownButton)
    {
        // Stepping down from program 0 wraps round: with 10 programs, program becomes 10 and
        // program 9 is set.
        int program = processor.currentProgram;
        if (program < 1)
            program = processor.getNumPrograms();
        processor.setCurrentProgram (program - 1);
        // This hides any floater that the new program's values showed through the attachments.
        valueFloater.setVisible (false);
        mainPanel->requestFrame();
    }
    else if (button == &presetUpButton)
    {
        // Stepping up from the last program wraps round: with 10 programs, 9 + 1 = 10 and program
        // 0 is set.
        int program = processor.currentProgram + 1;
        if (program >= processor.getNumPrograms())
            program = 0;
        processor.setCurrentProgram (program);
        valueFloater.setVisible (false);
        mainPanel->requestFrame();
    }
    else if (button == &beatsButton)
    {
        // paint draws the beat ticks image only while this switch is on.
        repaint();
        const bool beatsOn = beatsButton.getToggleState();
        echoDelaySlider.setVisible (! beatsOn);
        echoDelayBeatsSlider.setVisible (beatsOn);
    }

    // This runs for every button. isSkippedByFloater filters out the menu and preset buttons by
    // name, and switches show 1 or 0 as on or off.
    showValueFloater (*button, button->getToggleState() ? 1.0f : 0.0f);
}

void EditorBase::labelTextChanged (juce::Label* label)
{
    if (label == &programNameLabel)
        processor.changeProgramName (processor.currentProgram, label->getText());
}

void EditorBase::sliderValueChanged (juce::Slider* slider)
{
    // While awaitingFirstValues is set, showValueFloater ignores the attachments' first updates.
    showValueFloater (*slider, float (slider->getValue()));

    // While animated, the display repaints itself every 50 ms.
    if (! processor.animateDisplay)
        mainPanel->requestFrame();
}

void EditorBase::comboBoxChanged (juce::ComboBox*)
{
    // A choice in the category box closes the help panel that hovering over it opened.
    if (showHelp)
        mainPanel->infoPanel.setVisible (false);
}

void EditorBase::timerCallback()
{
    // exchange reads and clears the flag in one step, so a request that arrives between reading
    // and clearing is not lost.
    if (! processor.needsUiRefresh.exchange (false))
        return;

    programNameLabel.setText (processor.programName.get(), juce::dontSendNotification);
    valueFloater.setVisible (false);
}

void EditorBase::showCurrentValueFloater (juce::Component& component)
{
    const auto name = component.getName();
    // The parameter check keeps getPlainValueAndLabel from being asked about names that have no
    // parameter.
    if (isSkippedByFloater (name) || processor.parameters.getParameter (name) == nullptr)
        return;

    juce::String label;
    const float value = processor.getPlainValueAndLabel (name, label);
    placeValueFloater (component, valueText (name, value, label));
}

void EditorBase::showValueFloater (juce::Component& component, float value)
{
    const auto name = component.getName();
    // Takes the value from the caller, the control's own new value, and the parameter only for its
    // unit label.
    if (awaitingFirstValues || isSkippedByFloater (name))
        return;

    const auto* parameter = processor.parameters.getParameter (name);
    if (parameter == nullptr)
        return;

    placeValueFloater (component, valueText (name, value, parameter->getLabel()));
}

// Centred over the control, its lower edge 4 pixels above the control's top edge.
void EditorBase::placeValueFloater (juce::Component& component, const juce::String& text)
{
    const auto bounds = component.getBounds();
    valueFloater.setText (text, juce::dontSendNotification);
    // The floater's centre goes halfway across the control and 20 pixels above its top edge.
    valueFloater.setCentrePosition (bounds.getX() + bounds.getWidth() / 2, bounds.getY() - 20);
    valueFloater.setVisible (true);
}
