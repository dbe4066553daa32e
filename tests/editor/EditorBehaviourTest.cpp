/*
 * Exercises the editor body's live behaviour through the OpenEditor fixture: controls following
 * parameters set on the message thread or another thread, controls writing back their parameters,
 * the beats switch swapping the echo delay knobs, the value floater's text, place and hiding, the
 * preset buttons, program renaming, the refresh timer and the help panel. A change made on another
 * thread is joined and then followed by runPendingMessages, so anything it left queued is
 * delivered before the checks. Hovering is simulated by handing the body mouseEnter and mouseExit
 * events over a child. Drawing is checked by painting into images and comparing pixels with the
 * body's background image.
 */
#include "EditorTestSupport.h"

#include "editor/MainPanel.h"
#include "processor/ParameterIds.h"
#include "processor/ProcessorTestSupport.h"

#include <atomic>
#include <thread>

using namespace EditorTestSupport;
using ProcessorTestSupport::plain;
using ProcessorTestSupport::setPlain;

namespace
{
// Runs only the body's own paint routine, not its children, into a transparent image the body's
// size and reads one pixel, so a test can separate what the body draws itself from what its
// controls draw.
juce::Colour pixelOfBodyPaint (EditorBase& body, int x, int y)
{
    juce::Image image (juce::Image::ARGB, body.getWidth(), body.getHeight(), true);
    juce::Graphics g (image);
    body.paint (g);
    return image.getPixelAt (x, y);
}

// Whether the beat ticks are drawn: the body's own picture under the knob differs from the bare background there.
bool drawsBeatTicks (EditorBase& body)
{
    juce::Image image (juce::Image::ARGB, body.getWidth(), body.getHeight(), true);
    {
        // The Graphics context is scoped so it is released before the image's pixels are read.
        juce::Graphics g (image);
        body.paint (g);
    }
    int changed = 0;
    // Samples every third pixel of a 161 by 143 region from (656, 461), which gives 54 columns by
    // 48 rows, around the echo delay knobs' place; one pixel that differs from the background is
    // enough.
    for (int y = 461; y < 461 + 143; y += 3)
        for (int x = 656; x < 656 + 161; x += 3)
            changed += image.getPixelAt (x, y) != body.backgroundImage.getPixelAt (x, y);
    return changed > 0;
}

// The body, not the component, receives the enter event, so the tests drive the body's own hover
// handling for whichever child the event lies over.
void enter (OpenEditor& window, juce::Component& component) { window.body().mouseEnter (mouseEventOver (component)); }
} // namespace

// A thread other than the message thread sets three parameters. Once it joins and messages are
// dispatched, the slider, the switch and the combo box must match, with category 10 reading
// "Effects".
TEST (EditorBehaviour, ControlsFollowParametersSetOnAnotherThread)
{
    OpenEditor window;
    auto& decay = window.child<juce::Slider> (ParameterIds::decay);
    auto& mono = window.child<juce::ImageButton> (ParameterIds::mono);
    auto& category = window.child<juce::ComboBox> (ParameterIds::category);

    std::thread automation ([&] {
        setPlain (window.processor, ParameterIds::decay, 12.5f);
        setPlain (window.processor, ParameterIds::mono, 1.0f);
        setPlain (window.processor, ParameterIds::category, 10.0f);
    });
    automation.join();

    // Delivers what the other thread's changes left queued before the controls are read.
    runPendingMessages();
    EXPECT_FLOAT_EQ (float (decay.getValue()), 12.5f);
    EXPECT_TRUE (mono.getToggleState());
    EXPECT_EQ (category.getText(), "Effects");
}

TEST (EditorBehaviour, ControlsMovedByTheUserSetTheirParameters)
{
    OpenEditor window;
    auto& spread = window.child<juce::Slider> (ParameterIds::spread);
    // sendNotificationSync runs the slider's listeners before setValue returns, so the parameter
    // and the floater can be read at once.
    spread.setValue (0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (plain (window.processor, ParameterIds::spread), 0.25f);
    EXPECT_EQ (window.body().valueFloater.getText(), "0.25");

    auto& lrCross = window.child<juce::ImageButton> (ParameterIds::lrCross);
    // The switch's starting state is read rather than assumed, so the expectations hold whichever
    // way the opening program sets it.
    const bool wasOn = lrCross.getToggleState();
    // triggerClick posts the click, so the messages must be run before the parameter is read.
    lrCross.triggerClick();
    runPendingMessages();
    EXPECT_EQ (plain (window.processor, ParameterIds::lrCross), wasOn ? 0.0f : 1.0f);
    EXPECT_EQ (window.body().valueFloater.getText(), wasOn ? "off" : "on");
    EXPECT_TRUE (window.body().valueFloater.isVisible());
}

// Whether the beats switch is clicked, set on the message thread or set from another thread, it
// shows one echo delay knob and hides the other, turns the ticks in the body's paint on or off,
// and reports on or off in the floater.
TEST (EditorBehaviour, BeatsSwitchSwapsTheEchoKnobAndDrawsTheTicks)
{
    OpenEditor window;
    auto& body = window.body();
    auto& beats = window.child<juce::ImageButton> (ParameterIds::beats);
    auto& milliseconds = window.child ("parEchoDelay");
    auto& inBeats = window.child ("parEchoDelayBPM");
    // Program 0 opens with the beats off, so the first click turns them on.
    ASSERT_FALSE (beats.getToggleState());
    EXPECT_FALSE (drawsBeatTicks (body));

    auto expectBeats = [&] (bool on) {
        EXPECT_EQ (plain (window.processor, ParameterIds::beats), on ? 1.0f : 0.0f);
        EXPECT_EQ (inBeats.isVisible(), on);
        EXPECT_EQ (milliseconds.isVisible(), ! on);
        EXPECT_EQ (drawsBeatTicks (body), on);
        EXPECT_EQ (body.valueFloater.getText(), on ? "on" : "off");
    };

    beats.triggerClick(); // by the user
    runPendingMessages();
    expectBeats (true);

    // Set on the message thread, the change reaches the editor with no messages run.
    setPlain (window.processor, ParameterIds::beats, 0.0f); // by automation
    expectBeats (false);

    // From another thread, the same change needs the queued messages run before it shows.
    std::thread automation ([&] { setPlain (window.processor, ParameterIds::beats, 1.0f); });
    automation.join();
    runPendingMessages();
    expectBeats (true);

    // The ticks lie over the knobs' place, drawn from the body's own paint.
    EXPECT_NE (pixelOfBodyPaint (body, 736, 470), body.backgroundImage.getPixelAt (736, 470));
}

// For each row the parameter is set, the floater hidden and the pointer moved over the control.
// The floater must then show the value in its unit, centred across the control and 20 pixels above
// its top edge.
TEST (EditorBehaviour, FloaterShowsTheValueInItsUnitOverTheControl)
{
    const struct
    {
        const char* id;
        float value;
        const char* text;
    } rows[] = {
        { "parHighCut", 20000.0f, "20000Hz" }, { "parLowCut", 440.0f, "440Hz" },
        { "parDecay", 4.0f, "4.00s" },         { "parSpread", 0.5f, "0.50" },
        { "parPitch", -1.0f, "-1.00" },        { "parEchoFeedback", 99.9f, "99.90%" },
        { "parEchoGain", -100.0f, "-100.00dB" }, { "parTarnDelay", 12.0f, "12.00ms" },
        { "parEchoDelayBPM", 2.0f, "2.00 B" }, { "parMono", 1.0f, "on" },
        { "parMono", 0.0f, "off" },
        // A switch that the engine reads as off, below 0.5, still reads "on" for the floater.
        { "parLRCross", 0.3f, "on" },
    };

    OpenEditor window;
    auto& floater = window.body().valueFloater;
    for (const auto& row : rows)
    {
        setPlain (window.processor, row.id, row.value);
        auto& control = window.child (row.id);
        // Hiding it first shows that entering this control, not an earlier row, made it visible.
        floater.setVisible (false);
        enter (window, control);
        EXPECT_TRUE (floater.isVisible()) << row.id;
        EXPECT_EQ (floater.getText(), row.text) << row.id;
        // With the spread knob at (442, 675) and 140 wide, the centre is (442 + 70, 675 - 20) =
        // (512, 655). The 128 by 32 floater then spans (448, 639) to (576, 671).
        EXPECT_EQ (floater.getBounds().getCentre(), juce::Point<int> (control.getX() + control.getWidth() / 2,
                                                                      control.getY() - 20)) << row.id;
    }

    // Over the spread knob at (442, 675): 128 by 32, its lower edge 4 pixels above the knob.
    enter (window, window.child (ParameterIds::spread));
    EXPECT_EQ (floater.getBounds(), juce::Rectangle<int> (448, 639, 128, 32));
    // It is drawn there, above the controls, in its own colour.
    const auto picture = snapshotOf (window.body());
    const auto shown = picture.getPixelAt (452, 642);
    // The expected pixel is the background blended with the floater's translucent colour; a
    // tolerance of 12 in red and green allows for rounding in the blend.
    const auto expected = window.body().backgroundImage.getPixelAt (452, 642).overlaidWith (juce::Colour (0xc0601010));
    EXPECT_NEAR (shown.getRed(), expected.getRed(), 12);
    EXPECT_NEAR (shown.getGreen(), expected.getGreen(), 12);

    // Leaving hides it, keeping its text and place.
    window.body().mouseExit (mouseEventOver (window.child (ParameterIds::spread)));
    EXPECT_FALSE (floater.isVisible());
    // The text is spread's 0.50, set in its row and shown by the last enter.
    EXPECT_EQ (floater.getText(), "0.50");
}

// A VST3 host on Linux asks for the window on its own thread while the framework's message thread is another one;
// the attachments then set the controls from their parameters only later, on the message thread. Opening still shows
// no floater, the controls show their parameters, and a value that changes after that shows one as usual.
TEST (EditorBehaviour, WindowBuiltOffTheMessageThreadOpensWithoutAFloater)
{
    // A bare processor, so parameters can be set before any editor exists.
    TarnwickAudioProcessor processor;
    setPlain (processor, ParameterIds::beats, 0.0f); // the switch starts on and turns off
    setPlain (processor, ParameterIds::decay, 12.5f);
    // As an earlier window's timer leaves it: its tick would hide the floater for a program applied since.
    processor.needsUiRefresh = false;

    std::unique_ptr<TarnwickAudioProcessorEditor> editor;
    std::atomic<bool> built { false };
    // The host thread takes the message manager lock, which it obtains only while the main thread
    // dispatches messages. That is why the loop below pumps the system queue until the editor is
    // built.
    std::thread host ([&] {
        const juce::MessageManagerLock lock;
        editor.reset (dynamic_cast<TarnwickAudioProcessorEditor*> (processor.createEditor()));
        built = true;
    });
    // Passing true makes dispatchNextMessageOnSystemQueue return at once when nothing is pending;
    // the short sleep keeps the loop from spinning.
    while (! built)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    host.join();
    ASSERT_NE (editor, nullptr);
    // Runs what the attachments posted to the message thread, which is when the controls take
    // their parameters' values.
    runPendingMessages();

    auto& body = *editor->body;
    // Finds a direct child by name, returning the body itself when none matches.
    auto child = [&] (const char* name) -> juce::Component& {
        for (auto* c : body.getChildren())
            if (c->getName() == name)
                return *c;
        return body;
    };
    // The floater's text is printed on failure to show which value made it appear.
    EXPECT_FALSE (body.valueFloater.isVisible()) << body.valueFloater.getText();
    EXPECT_FALSE (dynamic_cast<juce::Button&> (child (ParameterIds::beats)).getToggleState());
    EXPECT_TRUE (child (ParameterIds::echoDelay).isVisible());
    EXPECT_FALSE (child (ParameterIds::echoDelayBeats).isVisible());
    EXPECT_FLOAT_EQ (float (dynamic_cast<juce::Slider&> (child (ParameterIds::decay)).getValue()), 12.5f);

    // After opening, a change on the message thread shows the floater as usual, with decay in
    // seconds to two places.
    setPlain (processor, ParameterIds::decay, 4.0f);
    EXPECT_TRUE (body.valueFloater.isVisible());
    EXPECT_EQ (body.valueFloater.getText(), "4.00s");
}

// Entering components that show no parameter value leaves the floater hidden, including the
// background and the category box's inner parts.
TEST (EditorBehaviour, FloaterSkipsWhatShowsNoParameterValue)
{
    OpenEditor window;
    auto& body = window.body();
    const char* const skipped[] = { "MainPanel",  "presetUp",  "presetDown", "menuButton",
                                    "parCategory", "programName", "leftMeter", "rightMeter" };
    for (const auto* name : skipped)
    {
        enter (window, window.child (name));
        EXPECT_FALSE (body.valueFloater.isVisible()) << name;
    }

    enter (window, body); // the background
    EXPECT_FALSE (body.valueFloater.isVisible());
    for (auto* inner : window.child ("parCategory").getChildren()) // the box's nameless text
        enter (window, *inner);
    EXPECT_FALSE (body.valueFloater.isVisible());
}

// Each row opens a fresh editor with decay at 77 and the floater shown, sets the current program
// directly, then clicks a preset button. Up and down step by one and wrap between 0 and 63. From
// -5 the buttons go to 0 or 63; from 99, up gives 0 and down gives 98 without applying a program.
TEST (EditorBehaviour, PresetButtonsStepAndWrap)
{
    const struct
    {
        int from;
        const char* button;
        int to;
        bool applies; // a program of the list is applied
    } rows[] = {
        { 5, "presetUp", 6, true },    { 5, "presetDown", 4, true },  { 0, "presetDown", 63, true },
        { 63, "presetUp", 0, true },   { 99, "presetDown", 98, false }, { 99, "presetUp", 0, true },
        { -5, "presetDown", 63, true }, { -5, "presetUp", 0, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.from) + " " + row.button);
        OpenEditor window;
        auto& processor = window.processor;
        // A changed decay afterwards shows that a program was applied over this value.
        setPlain (processor, ParameterIds::decay, 77.0f);
        // Written directly rather than through setCurrentProgram, so values outside the list can
        // be the starting point.
        processor.currentProgram = row.from;
        enter (window, window.child (ParameterIds::decay));
        // The floater is up before the click, so its hiding afterwards is shown to come from the
        // step.
        ASSERT_TRUE (window.body().valueFloater.isVisible());

        window.child<juce::Button> (row.button).triggerClick();
        runPendingMessages();

        EXPECT_EQ (processor.currentProgram, row.to);
        EXPECT_EQ (plain (processor, ParameterIds::decay) != 77.0f, row.applies);
        if (row.applies)
        {
            EXPECT_EQ (processor.programName.get(), processor.getProgramName (row.to));
        }
        EXPECT_FALSE (window.body().valueFloater.isVisible());
    }
}

TEST (EditorBehaviour, RenamingTheProgramThroughItsLabel)
{
    OpenEditor window;
    auto& processor = window.processor;
    processor.setCurrentProgram (7);
    auto& label = window.child<juce::Label> ("programName");
    EXPECT_TRUE (label.isEditableOnSingleClick());
    EXPECT_FALSE (label.isEditableOnDoubleClick());
    EXPECT_FALSE (label.doesLossOfFocusDiscardChanges());

    label.showEditor();
    ASSERT_NE (label.getCurrentTextEditor(), nullptr);
    label.getCurrentTextEditor()->setText ("Mine");
    // hideEditor (false) commits the typed text instead of discarding it.
    label.hideEditor (false);

    EXPECT_EQ (processor.programName.get(), "Mine");
    EXPECT_EQ (processor.getProgramName (7), "Mine");
    // Program 6 keeps the preset list's name, so only program 7 was renamed.
    EXPECT_EQ (processor.getProgramName (6), processor.presetList->getProgramName (6));
}

TEST (EditorBehaviour, TimerShowsAnAppliedProgramsNameAndRenamesNothing)
{
    OpenEditor window;
    auto& processor = window.processor;
    auto& body = window.body();
    juce::StringArray namesBefore;
    // All 64 names are recorded to prove the timer renames none.
    for (int i = 0; i < 64; ++i)
        namesBefore.add (processor.getProgramName (i));

    // Nothing applied: the label stays as it is.
    processor.needsUiRefresh = false;
    body.programNameLabel.setText ("typed", juce::dontSendNotification);
    // timerCallback is called directly instead of waiting for the timer's interval.
    body.timerCallback();
    EXPECT_EQ (body.programNameLabel.getText(), "typed");

    // Setting the program from another thread leaves the refresh for the timer's tick to carry
    // out.
    std::thread host ([&] { processor.setCurrentProgram (40); });
    host.join();
    // The floater is shown first so the tick can be seen hiding it.
    enter (window, window.child (ParameterIds::decay));
    body.timerCallback();

    EXPECT_EQ (body.programNameLabel.getText(), namesBefore[40]);
    EXPECT_FALSE (body.valueFloater.isVisible());
    // The tick clears the flag, so a later tick leaves the label alone.
    EXPECT_FALSE (processor.needsUiRefresh);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (processor.getProgramName (i), namesBefore[i]) << i;
}

TEST (EditorBehaviour, HelpFollowsTheMouseWhileSwitchedOn)
{
    OpenEditor window;
    auto& body = window.body();
    // The help panel belongs to the main panel, not to the body.
    auto& help = body.mainPanel->infoPanel;
    auto leave = [&] (const char* name) { body.mouseExit (mouseEventOver (window.child (name))); };

    enter (window, window.child (ParameterIds::decay));
    EXPECT_FALSE (help.isVisible()) << "help is off at first";

    EditorBase::mainMenuItemChosen (5, &body); // "Display Help"
    enter (window, window.child (ParameterIds::decay));
    EXPECT_TRUE (help.isVisible());
    // The text shown is the text of the control the pointer is over.
    EXPECT_TRUE (help.getText().startsWith ("Decay.")) << help.getText();

    // Drawn over the display, in its translucent dark blue.
    const auto shown = snapshotOf (body).getPixelAt (100, 300);
    const auto expected = body.backgroundImage.getPixelAt (100, 300).overlaidWith (juce::Colour (0xc0000020));
    EXPECT_NEAR (shown.getBlue(), expected.getBlue(), 12);
    EXPECT_NEAR (shown.getRed(), expected.getRed(), 12);

    leave (ParameterIds::decay);
    EXPECT_FALSE (help.isVisible());
    EXPECT_FALSE (body.valueFloater.isVisible());

    // The echo gain has no text: the panel shows what it held before.
    enter (window, window.child (ParameterIds::echoGain));
    EXPECT_TRUE (help.isVisible());
    EXPECT_TRUE (help.getText().startsWith ("Decay."));

    leave (ParameterIds::echoGain);
    enter (window, window.child ("leftMeter"));
    // The meters carry help text although the floater skips them.
    EXPECT_TRUE (help.getText().startsWith ("Output level meters."));
    EXPECT_FALSE (body.valueFloater.isVisible());

    // The category box has its own text; changing the category hides the panel.
    auto& box = window.child<juce::ComboBox> (ParameterIds::category);
    enter (window, box);
    EXPECT_TRUE (help.getText().startsWith ("Category menu."));
    // The change is delivered at once and hides the panel even though the pointer is still over
    // the box.
    box.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_FALSE (help.isVisible());

    // Switching help off hides the panel and keeps it hidden.
    enter (window, window.child (ParameterIds::spread));
    EXPECT_TRUE (help.isVisible());
    // Choosing item 5 again switches help off.
    EditorBase::mainMenuItemChosen (5, &body);
    EXPECT_FALSE (help.isVisible());
    enter (window, window.child (ParameterIds::pitch));
    EXPECT_FALSE (help.isVisible());
    // The text is still spread's, because entering pitch with help off updates nothing.
    EXPECT_TRUE (help.getText().startsWith ("Spread."));
}
