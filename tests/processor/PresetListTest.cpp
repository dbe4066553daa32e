/*
 * Checks PresetList, which keeps the factory programs as child elements of presetXml, and
 * PresetComparator, which orders them. The tests confirm that the 64 programs come out sorted by
 * category and then by name, with currentProgram set to each one's index. They also check that
 * each program carries the attributes its kind needs and that every "par" value stays within 0..1.
 * Two programs are compared attribute by attribute. Further tests cover out-of-range indexes,
 * loading a custom document, a document that fails to parse, and the comparator's category
 * tolerance.
 */
#include "FactoryProgramNames.h"

#include "processor/PresetList.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace
{

// Splits a bar-separated list into a set of names; duplicates collapse, and the empty quote set
// means no character is treated as quoting.
std::set<juce::String> namesOf (const juce::String& barSeparated)
{
    std::set<juce::String> names;
    for (const auto& name : juce::StringArray::fromTokens (barSeparated, "|", {}))
        names.insert (name);
    return names;
}

// Programs that must have no parEchoDelayBPM attribute.
const auto withoutBeatLength = namesOf (
    "Empty Apartment|Office|Room|Room - Bright|Shiny corridor|Tiled Bathroom|Glass Forest|Indoor Pool Area|"
    "Massive cave|Near Wall Reflection|Somewhere voice|Tunnels|Bass Flypass|Drone Maker|Gated Kick|Gated Spin-out|"
    "Gated Trip|Haunted Hallways|Horror load|Metal Clang Repeater|Reveal|Rolling Sea|Sci-fi Space|Shutters|"
    "Spooky Cut-off|Start your Engines");
// Programs whose parAnimate is "1.0"; every other program lacks the attribute, so reading it
// yields an empty string.
const auto animated = namesOf (
    "Church Ambience|Concert Bright|Concert Hall|Domed Room|Guitar Room|Hall - Bright|Huge Cathedral|Venue|"
    "Echo Harp|Lifting Air|Lush Choir Pad|Metal room|Piano Classic|Sports Field|Staccato Chords|Stairwell|"
    "Super Narrow|Vocal Floater|Vocal Mono Drift|Gated|Late Mid|Metal Robot Vox|Slap back|Tiny in a Box");
// Programs that must have no parMono attribute.
const auto withoutMono =
    namesOf ("Office|Shiny corridor|Tiled Bathroom|Glass Forest|Near Wall Reflection|Sci-fi Space");
// The only programs whose parBeats is "1.0"; all others hold "0.0".
const auto beatsOn = namesOf ("Piano Classic|Kick Delay|Reveal Echoes");

// Attributes each program must carry. parCrossFeed is checked on its own, and parLRCross,
// parPitch, parMono, parEchoDelayBPM and parAnimate depend on the program.
const char* const parametersInEveryProgram[] = {
    "parHighCut", "parDecay", "parEchoDelay", "parEchoFeedback", "parEchoBounce", "parEchoGain", "parLowCut",
    "parSpread", "parTarnDelay", "parLowDamp", "parHighDamp", "parDry", "parWet", "parBeats", "parCategory",
};

// Copies every attribute into a name-to-value map, so presence and value can each be checked by
// name.
juce::StringPairArray attributesOf (const juce::XmlElement& element)
{
    juce::StringPairArray attributes;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        attributes.set (element.getAttributeName (i), element.getAttributeValue (i));
    return attributes;
}

// The count check makes an extra attribute fail too. Values are compared as text, so "1" would not
// match "1.0".
void expectAttributes (const juce::XmlElement& element, std::initializer_list<std::pair<const char*, const char*>> expected)
{
    EXPECT_EQ (element.getNumAttributes(), int (expected.size()));
    for (const auto& [name, value] : expected)
        EXPECT_EQ (element.getStringAttribute (name), value) << name;
}
} // namespace

TEST (PresetList, SortsAndNumbersTheSixtyFourPrograms)
{
    const PresetList list;
    // Both asserts stop the test before the loop indexes past a shorter list.
    ASSERT_EQ (list.numPresets, 64);
    ASSERT_EQ (list.presetXml->getNumChildElements(), 64);

    for (int i = 0; i < 64; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (list.getProgramName (i), factoryProgramNames[i]);
        EXPECT_EQ (list.presetXml->getChildElement (i)->getIntAttribute ("currentProgram", -1), i);
        // Indexes 0–18 are category 0, 19–37 are 0.5 and 38–63 are 1.0, matching the grouping of
        // factoryProgramNames.
        EXPECT_DOUBLE_EQ (list.getPresetCategory (i), i < 19 ? 0.0 : i < 38 ? 0.5 : 1.0);
    }
}

TEST (PresetList, IndexesOutsideTheList)
{
    PresetList list;
    // Past the end, the name is empty, the category is -1 and no copy is made. Negative indexes,
    // even INT_MIN, return the first program's name.
    EXPECT_EQ (list.getProgramName (64), "");
    EXPECT_DOUBLE_EQ (list.getPresetCategory (64), -1.0);
    EXPECT_EQ (list.getProgramName (-1), "Church Ambience");
    EXPECT_EQ (list.getProgramName (std::numeric_limits<int>::min()), "Church Ambience");
    EXPECT_EQ (list.copyOfPreset (64), nullptr);

    // Renaming an index past the end leaves the list alone, and renaming index 3 changes that
    // entry only.
    list.setProgramName (64, "Nowhere");
    list.setProgramName (3, "Mine");
    EXPECT_EQ (list.getProgramName (3), "Mine");
    EXPECT_EQ (list.getProgramName (4), "Empty Apartment");
}

TEST (PresetList, EveryProgramCarriesTheAttributesOfItsKind)
{
    const PresetList list;
    for (auto* program : list.presetXml->getChildIterator())
    {
        const auto name = program->getStringAttribute ("programName");
        SCOPED_TRACE (name);
        const auto attributes = attributesOf (*program);

        for (const auto* id : parametersInEveryProgram)
            EXPECT_TRUE (attributes.containsKey (id)) << id;
        EXPECT_TRUE (attributes.containsKey ("parCrossFeed"));
        EXPECT_EQ (attributes.containsKey ("parLRCross"), name != "Sci-fi Space");
        EXPECT_EQ (attributes.containsKey ("parPitch"), name != "Sci-fi Space");
        EXPECT_EQ (attributes.containsKey ("parEchoDelayBPM"), withoutBeatLength.count (name) == 0);
        EXPECT_EQ (attributes.containsKey ("parMono"), withoutMono.count (name) == 0);
        if (attributes.containsKey ("parMono"))
        {
            // Vocal Mono Drift is the one program whose stored parMono is "1.0".
            EXPECT_EQ (attributes["parMono"], name == "Vocal Mono Drift" ? "1.0" : "0.0");
        }
        EXPECT_EQ (attributes["parAnimate"], animated.count (name) != 0 ? "1.0" : "");
        EXPECT_EQ (attributes["parBeats"], beatsOn.count (name) != 0 ? "1.0" : "0.0");
        // These keys are never stored in a program.
        for (const auto* never : { "parDryToggle", "uiHeight", "animateDisplay" })
            EXPECT_FALSE (attributes.containsKey (never)) << never;

        // Every "par" value must parse to between 0 and 1, so presets hold normalised values
        // rather than plain ones.
        for (const auto& key : attributes.getAllKeys())
            if (key.startsWith ("par"))
            {
                const double value = attributes[key].getDoubleValue();
                EXPECT_TRUE (value >= 0.0 && value <= 1.0) << key << " = " << attributes[key];
            }
    }
}

TEST (PresetList, ChurchAmbienceAndSciFiSpaceCarryTheirFixedValues)
{
    const PresetList list;
    // The expected text is exact, so any change in how values are written out breaks this test.
    // Sci-fi Space lacks parLRCross, parPitch, parMono, parEchoDelayBPM and parAnimate, in line
    // with the name sets above.
    expectAttributes (*list.presetXml->getChildElement (0),
                      { { "currentProgram", "0" }, { "programName", "Church Ambience" }, { "parHighCut", "1.0" },
                        { "parDecay", "0.3985527455806732" }, { "parEchoDelay", "0.2257685214281082" },
                        { "parEchoFeedback", "0.6679688096046448" }, { "parEchoBounce", "1.0" },
                        { "parEchoGain", "0.316405862569809" }, { "parLowCut", "0.4243893921375275" },
                        { "parSpread", "0.61328125" }, { "parCrossFeed", "1.0" }, { "parTarnDelay", "0.0" },
                        { "parLowDamp", "0.2109375" }, { "parHighDamp", "0.6328125596046448" }, { "parDry", "1.0" },
                        { "parWet", "0.4375000298023224" }, { "parCategory", "0.0" }, { "parLRCross", "1.0" },
                        { "parPitch", "0.5" }, { "parMono", "0.0" }, { "parBeats", "0.0" },
                        { "parEchoDelayBPM", "0.5" }, { "parAnimate", "1.0" } });
    expectAttributes (*list.presetXml->getChildElement (55),
                      { { "currentProgram", "55" }, { "programName", "Sci-fi Space" },
                        { "parHighCut", "0.952260434627533" }, { "parDecay", "0.0" },
                        { "parEchoDelay", "0.5773310661315918" }, { "parEchoFeedback", "0.4417820572853088" },
                        { "parEchoBounce", "0.5" }, { "parEchoGain", "0.4218749105930328" }, { "parLowCut", "0.0" },
                        { "parSpread", "1.0" }, { "parCrossFeed", "1.0" }, { "parTarnDelay", "0.4566449224948883" },
                        { "parLowDamp", "0.5" }, { "parHighDamp", "0.4999999701976776" },
                        { "parDry", "0.3320313096046448" }, { "parWet", "0.68359375" }, { "parCategory", "1.0" },
                        { "parBeats", "0.0" } });
}

TEST (PresetList, FillsAMissingBeatSwitchAndSortsByCategoryThenName)
{
    PresetList list;
    // p5 has no category and reads as 0, so it sorts first. "a" at 0.504 sits within a hundredth
    // of 0.5, so it counts as the same category and falls to name order, which places it after
    // both "Room" names.
    list.loadPresets (R"(<?xml version="1.0"?>
        <presets>
          <p1 programName="b" parCategory="1.0"/>
          <p2 programName="Room - damped" parCategory="0.5" parBeats=""/>
          <p3 programName="Room - Bright" parCategory="0.5" parBeats="1.0"/>
          <p4 programName="a" parCategory="0.504"/>
          <p5 programName="z"/>
        </presets>)");

    const char* const expectedOrder[] = { "z", "Room - Bright", "Room - damped", "a", "b" };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (list.getProgramName (i), expectedOrder[i]) << i;

    // A parBeats that is missing or empty is filled with "0.0", while "1.0" is kept.
    EXPECT_EQ (list.presetXml->getChildElement (1)->getStringAttribute ("parBeats"), "1.0");
    for (int i : { 0, 2, 3, 4 })
        EXPECT_EQ (list.presetXml->getChildElement (i)->getStringAttribute ("parBeats"), "0.0") << i;
    EXPECT_DOUBLE_EQ (list.getPresetCategory (0), 0.0); // absent reads as 0
    EXPECT_EQ (list.getProgramName (5), "");            // the list stays 64 long, with empty places
}

TEST (PresetList, DocumentThatDoesNotParseLeavesAnEmptyList)
{
    PresetList list;
    // When the text does not parse, no children remain, so index 0 already behaves as past the
    // end.
    list.loadPresets ("<presets><unterminated");
    EXPECT_EQ (list.presetXml->getNumChildElements(), 0);
    EXPECT_EQ (list.getProgramName (0), "");
    EXPECT_DOUBLE_EQ (list.getPresetCategory (0), -1.0);
}

TEST (PresetComparator, CategoriesCloserThanAHundredthCountAsEqual)
{
    auto element = [] (const char* name, double category) {
        auto e = std::make_unique<juce::XmlElement> ("program");
        e->setAttribute ("programName", name);
        e->setAttribute ("parCategory", category);
        return e;
    };
    const auto hall = element ("Zed", 0.0);
    const auto space = element ("Alpha", 0.5);
    const auto nearHall = element ("Alpha", 0.009);
    const auto stray = element ("Stray", 1.0e300);

    // The result is the category difference scaled by 100 as an integer. So 0 against 0.5 gives
    // -50, and 0 against 0.009 gives 0, which falls back to comparing names ("Zed" after "Alpha").
    EXPECT_EQ (PresetComparator::compareElements (hall.get(), space.get()), -50);
    EXPECT_EQ (PresetComparator::compareElements (space.get(), hall.get()), 50);
    EXPECT_GT (PresetComparator::compareElements (hall.get(), nearHall.get()), 0); // by name
    EXPECT_EQ (PresetComparator::compareElements (space.get(), space.get()), 0);
    // A category of 1e300 must still compare with the right sign in both directions.
    EXPECT_GT (PresetComparator::compareElements (stray.get(), hall.get()), 0);
    EXPECT_LT (PresetComparator::compareElements (hall.get(), stray.get()), 0);
}
