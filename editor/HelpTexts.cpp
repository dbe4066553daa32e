/*
 * Holds the help panel's texts in a fixed table and looks them up by component name. find walks
 * the table from the start and returns the text of the first entry whose key equals the name, or
 * null when none does. The texts are string literals, so a returned pointer stays valid for the
 * life of the program and needs no freeing.
 */
#include "editor/HelpTexts.h"

namespace
{
// One table row; the key must equal the name given to the component whose text it is.
struct HelpText
{
    // Compared exactly against the component name, with no trimming or case folding.
    const char* key;
    // Shown as written; each "\n" starts a new line in the panel.
    const char* text;
};

// Defined once and used by both meter rows, so the two meters always show the same text.
const char* const meterText =
    "Output level meters.\n This show you the continuous output level. You don't want this to clip, if it clips the "
    "whole meter will turn red.";

// Compared in this order; the first equal key wins.
const HelpText helpTexts[] {
    { "parHighCut",
      "High Cut.\n This is a low pass filter which cuts high frequencies across the whole reverb effect.\nIt's useful "
      "for changing the overall tone of the reverb.\nIt has a shallow cut off slope with settings of 0 to 23000Hz." },
    { "parHighDamp",
      "High Damp.\n This simulates the dampening effects of a room over time.\nThe higher the value the quicker the "
      "sound dampens down." },
    { "MainPanel",
      "Main Panel.\nThat's THIS screen. It gives rough visual clues to what the reverb is doing at any one time.\n"
      "Time goes left to right, X. Frequency is the vertical axis, Y. All dark areas demonstrate the frequencies "
      "missing from the output.\nNote, the infinite star pattern plays no role in the output." },
    { "parDecay", "Decay.\nThis determines the length of the decay, in seconds." },
    { "parEchoDelay", "Echo Delay.\n The time between each echo, in milli-seconds." },
    { "parEchoDelayBPM",
      "Echo Delay BPM.\n The time between each echo denoted in multiples of the current DAW whole note beats." },
    { "parEchoFeedback",
      "Echo Feedback.\n What percentage of the sound is fed back into the echo unit. From 0 - 99.9%" },
    { "parLowCut",
      "Low Cut.\n This is a high pass filter which cuts the lower frequencies from the reverb effect. Use this to "
      "lighten the reverb and remove any muddy bass sound.\nIt has a shallow cut off slope with settings of 0 to "
      "23000Hz." },
    { "parLowDamp",
      "Low Damp.\n This removes any low frequencies over time. It can give a bright airy effect with long reverbs." },
    { "parSpread",
      "Spread.\n This control sets the early reflection time spread, i.e. - How far each early refection is spread "
      "out over time. Small values produce a tight feel to the Tarnwick, large values loosen the sound up a little." },
    { "parPitch",
      "Pitch.\n This gives the reverb part a pitching effect, either up or down. A fun effect for additional "
      "control." },
    { "parTarnDelay",
      "Delay.\n Set the amount of delay between the sound entering the reverb, and the actual effect. Time In "
      "milliseconds." },
    { "menuButton",
      "Menu button.\n This brings up a menu list. You can load and save a program here and change the main display "
      "type.\nYou can also select a preset from this menu.\nAlso contains this help text toggle." },
    { "parEchoBounce",
      "Echo bounce.\n Enabling this means each echo is bounced in stereo position, from left to right to left etc on "
      "each delay, carrying on with each feedback return." },
    { "parDry",
      "Dry.\n Sets the amount of the original audio gets mixed with the reverb sound. This is disabled with the 'Dry "
      "Toggle' off." },
    { "parWet", "Wet.\n This is the amount of effect that gets mixed in the output (also see dry)." },
    { "parLRCross",
      "Left and Right Cross over switch.\n This introduces a 'leak' between the channels.\nIt's usually kept on but "
      "keeping the L&R channels separate is sometimes useful." },
    { "parMono",
      "Mono Toggle.\n This Toggle mono return. When on it guarantees the reverb output will be in mono, useful for "
      "some vocal arrangements on stereo tracks." },
    { "parDryToggle",
      "Dry on/off toggle.\n This switch disables the dry output. It's useful if you use the plug-in as a side "
      "chain.\nNote, this setting is saved with your project, but is not changed when you select another preset." },
    { "parCategory",
      "Category menu.\nThis gives the current preset category. It can be changed for the project save." },
    { "programName",
      "Preset name.\n This is the current preset name, it can be changed by clicking on it, this name will be saved "
      "with the project or the preset save menu option." },
    { "parBeats", "Beats.\n This toggle the echo delay type between milliseconds and bpm beats" },
    { "leftMeter", meterText },
    { "rightMeter", meterText },
    { "presetUp", "Preset up one.\n This selects the next preset up." },
    { "presetDown", "Preset down one.\n This selects the next preset down." },
};
} // namespace

namespace HelpTexts
{
// A linear scan of the 26 entries. Each key appears once, so the order decides nothing today; a
// second row with an existing key would never be reached. The loop only compares and returns,
// which lets the function keep its noexcept.
const char* find (const juce::String& componentName) noexcept
{
    for (const auto& entry : helpTexts)
        if (componentName == entry.key)
            return entry.text;

    // No match, including any difference in case or spacing, gives null, which a caller must check
    // before using the text.
    return nullptr;
}
} // namespace HelpTexts
