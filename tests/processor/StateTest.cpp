/*
 * Checks how the processor saves and restores its state: the attributes and defaults of a newly
 * written element, round trips through the host block, and what partial, foreign, out-of-range and
 * malformed input does. It also checks program files that pass the editor's guard. Helpers from
 * ProcessorTestSupport wrap the host block (stateOf, restore, blockFor) and read parameters back
 * (allNormalised, normalised, plain), and elementOf wraps writeStateToXml. Most tests compare a
 * processor with one that saw no input, or with its own earlier element, so any stray attribute
 * change fails. HostRecorder, attached only around a load, collects the parameter indices reported
 * to the host, in order.
 */
#include "ProcessorTestSupport.h"
#include "tests/support/Watchdog.h"

#include "processor/PresetList.h"
#include "processor/StateBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace ProcessorTestSupport;

namespace
{
// Returns the state as an element; the result carries the tag writeStateToXml gives it, Tarnwick_4
// as the next test expects, not the tag passed here.
std::unique_ptr<juce::XmlElement> elementOf (TarnwickAudioProcessor& processor)
{
    auto xml = std::make_unique<juce::XmlElement> ("any");
    processor.writeStateToXml (*xml);
    return xml;
}

} // namespace

TEST (State, NewProcessorWritesProgramZeroWithTheDefaultsItDoesNotName)
{
    TarnwickAudioProcessor processor;
    const auto xml = elementOf (processor);

    EXPECT_EQ (xml->getTagName(), "Tarnwick_4");
    const char* const headAttributes[] = { "uiHeight", "animateDisplay", "currentProgram", "programName" };
    // 25 is the four head attributes plus the 21 parameter ids, written in that fixed order; an
    // added or reordered attribute fails here before any value is checked.
    ASSERT_EQ (xml->getNumAttributes(), 25);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (xml->getAttributeName (i), headAttributes[i]);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ (xml->getAttributeName (4 + i), ParameterIds::inOrder[size_t (i)]);

    EXPECT_EQ (xml->getStringAttribute ("uiHeight"), "0");
    EXPECT_EQ (xml->getStringAttribute ("animateDisplay"), "1");
    EXPECT_EQ (xml->getStringAttribute ("currentProgram"), "0");
    EXPECT_EQ (xml->getStringAttribute ("programName"), "Church Ambience");

    // Program zero of the factory list supplies the expected values, so this test follows the
    // preset document instead of repeating its numbers.
    const PresetList factory;
    const auto* programZero = factory.presetXml->getChildElement (0);
    for (const auto* id : ParameterIds::inOrder)
    {
        const double expected = programZero->getDoubleAttribute (id, 1.0); // only parDryToggle is absent
        EXPECT_NEAR (xml->getDoubleAttribute (id), expected, 1.0e-4) << id;
    }
    // Values are written as text with a trailing ".0", so the switch that defaults on reads "1.0"
    // and parBeats reads "0.0".
    EXPECT_EQ (xml->getStringAttribute ("parDryToggle"), "1.0");
    EXPECT_EQ (xml->getStringAttribute ("parBeats"), "0.0");
}

TEST (State, RoundTripRestoresEveryParameterAndTheProgram)
{
    TarnwickAudioProcessor source;
    source.setCurrentProgram (47);
    // Gives each parameter a distinct value: 0.03, 0.077, 0.124, up to 0.03 + 20 × 0.047 = 0.97,
    // all within 0 to 1, so a value restored into the wrong parameter is caught.
    float value = 0.03f;
    for (const auto* id : ParameterIds::inOrder)
    {
        parameterOf (source, id).setValueNotifyingHost (value);
        value += 0.047f;
    }
    source.changeProgramName (47, "Mine");
    source.uiHeight = 777;
    const auto saved = stateOf (source);
    EXPECT_TRUE (source.needsUiRefresh);

    TarnwickAudioProcessor restored;
    // Cleared first, so the check at the end shows that restoring raises the flag, not
    // construction.
    restored.needsUiRefresh = false;
    restore (restored, saved);

    const auto expected = allNormalised (source);
    const auto actual = allNormalised (restored);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], 1.0e-6f) << ParameterIds::inOrder[i];
    EXPECT_EQ (restored.getCurrentProgram(), 47);
    EXPECT_EQ (restored.programName.get(), "Mine");
    EXPECT_EQ (restored.getProgramName (47), "Mine");
    EXPECT_EQ (restored.uiHeight, 777);
    EXPECT_TRUE (restored.needsUiRefresh);
    // Saving the restored processor must give identical bytes, so nothing is lost or reordered on
    // the way through.
    EXPECT_EQ (stateOf (restored), saved);
}

TEST (State, ElementWithOnlyAProgramNameRenamesProgramZeroAndTellsTheHostEverything)
{
    TarnwickAudioProcessor processor;
    processor.setCurrentProgram (5);
    processor.uiHeight = 600;
    processor.needsUiRefresh = false;
    const auto before = allNormalised (processor);

    HostRecorder host;
    processor.addListener (&host);
    juce::XmlElement xml ("Tarnwick_4");
    xml.setAttribute ("programName", "X");
    // The only attribute present is programName, and every other value has to be settled by what
    // the loader does with absent attributes.
    processor.loadProgramFromXml (&xml);
    processor.removeListener (&host);

    // Missing head attributes take their defaults: uiHeight goes from 600 to 0 and the program
    // from 5 to 0, so the new name lands on program zero.
    EXPECT_EQ (processor.uiHeight, 0);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "X");
    EXPECT_EQ (processor.programName.get(), "X");
    // Absent parameters keep the values program 5 gave them, yet the host is still told about all
    // 21.
    EXPECT_EQ (allNormalised (processor), before);
    EXPECT_EQ (host.changed.size(), 21u);
    EXPECT_TRUE (processor.needsUiRefresh);
}

TEST (State, ElementWithoutAttributesChangesNothing)
{
    TarnwickAudioProcessor processor;
    processor.needsUiRefresh = false;
    processor.uiHeight = 640;
    const auto before = elementOf (processor);

    const juce::XmlElement empty ("Tarnwick_4");
    // Neither an element without attributes nor a null pointer is applied; unlike the
    // programName-only case above, uiHeight keeps 640 and no refresh is requested.
    processor.loadProgramFromXml (&empty);
    processor.loadProgramFromXml (nullptr);
    EXPECT_FALSE (processor.needsUiRefresh);

    // As a host block it passes the two switches, which keep their values.
    restore (processor, blockFor (empty));
    EXPECT_FALSE (processor.needsUiRefresh);
    // With false, isEquivalentTo also compares attribute order, so the whole written state,
    // uiHeight 640 included, must match what was there before.
    EXPECT_TRUE (elementOf (processor)->isEquivalentTo (before.get(), false));
}

TEST (State, ForeignTagsAndUnknownAttributesAreHandledAlike)
{
    TarnwickAudioProcessor processor;
    juce::XmlElement preset ("program7");
    preset.setAttribute ("currentProgram", 12);
    preset.setAttribute ("programName", "Borrowed");
    preset.setAttribute ("parCrossFeed", 1.0);
    preset.setAttribute ("animateDisplay", 0);
    preset.setAttribute ("parSpread", 0.25);
    // The tag is not checked, so a preset element from another document is read like a state
    // element, and its unknown attribute is passed over.
    restore (processor, blockFor (preset));

    EXPECT_EQ (processor.getCurrentProgram(), 12);
    EXPECT_EQ (processor.getProgramName (12), "Borrowed");
    EXPECT_FLOAT_EQ (normalised (processor, "parSpread"), 0.25f);
    EXPECT_TRUE (processor.animateDisplay); // the display follows parAnimate, not "animateDisplay"
    // The unknown id names no parameter, and reading it must not have created one.
    EXPECT_EQ (processor.parameters.getParameter ("parCrossFeed"), nullptr);
}

TEST (State, RestoreSetsTheDrySwitchAndTheDisplaySwitchFirst)
{
    TarnwickAudioProcessor processor;
    auto xml = elementOf (processor);
    // Both switches are set off, so the final checks show that the stored values won over the
    // defaults.
    xml->setAttribute ("parDryToggle", 0.0);
    xml->setAttribute ("parAnimate", 0.0);

    HostRecorder host;
    processor.addListener (&host);
    restore (processor, blockFor (*xml));
    processor.removeListener (&host);

    // 23 notifications: indices 17 and 19 come first, then all 21 in index order, so the two
    // switches are reported twice.
    ASSERT_EQ (host.changed.size(), 23u);
    EXPECT_EQ (host.changed[0], 17);
    EXPECT_EQ (host.changed[1], 19);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ (host.changed[size_t (2 + i)], i);
    EXPECT_FALSE (processor.animateDisplay);
    EXPECT_FLOAT_EQ (normalised (processor, "parDryToggle"), 0.0f);
}

TEST (State, StoredValuesAreHeldWithinTheirRange)
{
    TarnwickAudioProcessor processor;
    juce::XmlElement xml ("Tarnwick_4");
    xml.setAttribute ("uiHeight", "99999999999999999999999");
    xml.setAttribute ("currentProgram", "-99999999999999999999999");
    xml.setAttribute ("parDecay", "7.5");
    xml.setAttribute ("parWet", "nan");
    xml.setAttribute ("parSpread", "-inf");
    xml.setAttribute ("parPitch", "-0.25");
    xml.setAttribute ("parLowCut", "1e308");
    xml.setAttribute ("parHighDamp", "zero");
    processor.loadProgramFromXml (&xml);

    // Integer text past the int range saturates at its limits in both directions rather than
    // wrapping.
    EXPECT_EQ (processor.uiHeight, std::numeric_limits<int>::max());
    EXPECT_EQ (processor.getCurrentProgram(), std::numeric_limits<int>::min());
    // 7.5 is clamped to the top of the normalised range, which for parDecay is a plain value of
    // 120.
    EXPECT_FLOAT_EQ (normalised (processor, "parDecay"), 1.0f);
    EXPECT_FLOAT_EQ (plain (processor, "parDecay"), 120.0f);
    // NaN and -inf both come out at 0, the bottom of the range, as does the negative -0.25.
    EXPECT_FLOAT_EQ (normalised (processor, "parWet"), 0.0f);
    EXPECT_FLOAT_EQ (normalised (processor, "parSpread"), 0.0f);
    EXPECT_FLOAT_EQ (normalised (processor, "parPitch"), 0.0f);
    // 1e308 is finite but far above 1, and it clamps to the top.
    EXPECT_FLOAT_EQ (normalised (processor, "parLowCut"), 1.0f);
    EXPECT_FLOAT_EQ (normalised (processor, "parHighDamp"), 0.0f); // text that is no number reads as 0
}

// Blocks from damaged projects and hostile hosts. Most are refused whole; a readable element is applied with its
// numbers held within range. None may crash or hang.
TEST (State, HostileBlocksChangeNothingBeyondWhatTheyValidlyHold)
{
    // A default processor's saved block, from which the truncated and header-only cases are cut.
    const auto valid = [] {
        TarnwickAudioProcessor processor;
        return stateOf (processor);
    }();

    // Frames text as a block: a fixed leading int, a declared length (the text's size unless one
    // is given), the text and a zero byte, so that 8 bytes come before the text.
    auto withHeader = [] (const std::string& text, std::optional<int> declaredLength = {}) {
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        out.writeInt (declaredLength.value_or (int (text.size())));
        out.write (text.data(), text.size());
        out.writeByte (0);
        return out.getMemoryBlock();
    };
    // 200000 unclosed levels, each carrying a programName, test that parsing depth stays bounded.
    auto nested = [] (int depth) {
        std::string text = "<?xml version=\"1.0\"?>";
        for (int i = 0; i < depth; ++i)
            text += "<a programName=\"deep\">";
        return text;
    };
    // Entities that refer to themselves, directly or through another, must not be expanded without
    // end.
    const std::string entityBomb = R"(<?xml version="1.0"?><!DOCTYPE a [<!ENTITY a "&a;&a;"><!ENTITY b "&a;">]>)"
                                   R"(<Tarnwick_4 programName="&b;" parSpread="0.1"/>)";
    const std::string selfEntity = R"(<!DOCTYPE a [<!ENTITY s "&s;">]><Tarnwick_4 programName="&s;"/>)";

    // A fixed seed keeps the random bytes the same on every run.
    juce::Random random (19);
    juce::MemoryBlock noise (4096);
    random.fillBitsRandomly (noise.getData(), noise.getSize());
    // The first half of the noise behind a well-formed frame, so only the text is random.
    juce::MemoryBlock noiseWithHeader = withHeader (std::string (static_cast<const char*> (noise.getData()), 2048));

    using Changes = std::vector<std::pair<const char*, const char*>>;
    // applied lists the attributes expected to differ from the defaults; empty means the block is
    // refused whole and needsUiRefresh stays false. In the last two cases "1e99999999999" as
    // uiHeight is read as an integer up to the "e" and gives 1, parDecay's exponent clamps to 1.0,
    // and an element that is read at all clears the absent programName.
    const struct { const char* label; juce::MemoryBlock block; Changes applied; } hostile[] = {
        { "random bytes", noise, {} },
        { "random text after the header", noiseWithHeader, {} },
        { "truncated", juce::MemoryBlock (valid.getData(), valid.getSize() / 2), {} },
        { "header only", juce::MemoryBlock (valid.getData(), 8), {} },
        { "length beyond the block", withHeader ("<Tarnwick_4 parSpread=\"0.1\"", 1 << 30), {} },
        { "negative length", withHeader ("<Tarnwick_4 parSpread=\"0.1\"/>", -5), {} },
        { "deep nesting", withHeader (nested (200000)), {} },
        { "entity expansion", withHeader (entityBomb), {} },
        { "self-referencing entity", withHeader (selfEntity), {} },
        { "plain XML without header", juce::MemoryBlock ("<Tarnwick_4 parSpread=\"0.1\"/>", 29), {} },
        // The reader steps past the end of a text cut off inside a UTF-8 sequence.
        { "text ending in a UTF-8 lead byte", withHeader ("<Tarnwick_4 parDecay=\"0.5\xff"), {} },
        // The reader steps back from the continuation bytes onto the '&' and reads it again, for ever.
        { "reference holding invalid UTF-8", withHeader ("<a b=\"&\xa3\x9c\x92\"/>"), {} },
        { "overlong UTF-8", withHeader ("<Tarnwick_4 programName=\"\xc0\xa2\" parSpread=\"0.1\"/>"), {} },
        { "UTF-8 surrogate", withHeader ("<Tarnwick_4 programName=\"\xed\xa0\x80\" parSpread=\"0.1\"/>"), {} },
        { "zero byte in the text", withHeader (std::string ("<Tarnwick_4 parSpread=\"0.1\"/>\0<b/>", 35)), {} },
        // The reader steps past the end after "&#x" that ends the text (a length the framework stores without padding).
        { "hex reference ending the text", withHeader ("<Tarnwick_4 parSpread=\"0.1\" programName=\"abc&#x"), {} },
        { "reference without semicolon", withHeader ("<Tarnwick_4 programName=\"a&b\" parSpread=\"0.1\"/>"), {} },
        // The reader loops for ever on text after a processing instruction inside an element.
        { "processing instruction inside the element", withHeader ("<Tarnwick_4 parSpread=\"0.1\"><?x?>text</Tarnwick_4>"),
          {} },
        // Each reference copies the value built so far: quadratic time.
        { "a value built of references", withHeader ("<Tarnwick_4 parSpread=\"0.1\" programName=\""
                                                    + juce::String::repeatedString ("&amp;", 200000).toStdString()
                                                    + "\"/>"),
          {} },
        // Exponents and integers past any range overflow the framework's number conversions.
        { "exponent past any range", withHeader ("<Tarnwick_4 parDecay=\"1e99999999999\"/>"),
          { { "parDecay", "1.0" }, { "programName", "" } } },
        { "numbers past their range in every form",
          withHeader ("<Tarnwick_4 programName=\"Church Ambience\" uiHeight=\"1e99999999999\" "
                      "currentProgram=\"-2147483648e-5\" parWet=\"-1e99999999999\" parSpread=\"5e-99999999999\" "
                      "parDry=\"0.5e+0000000000000000000000001\"/>"),
          { { "uiHeight", "1" }, { "currentProgram", "-2147483648" }, { "parWet", "0.0" }, { "parSpread", "0.0" },
            { "parDry", "1.0" } } },
    };

    for (const auto& [label, block, applied] : hostile)
    {
        SCOPED_TRACE (label);
        // Each case gets a fresh processor, whose own defaults plus the expected changes form the
        // element it must end with.
        TarnwickAudioProcessor processor;
        auto expected = elementOf (processor);
        for (const auto& [name, value] : applied)
            expected->setAttribute (name, value);

        // Cleared, so only a block that was applied can raise the flag.
        processor.needsUiRefresh = false;
        {
            // The watchdog is scoped to the restore alone, with a 60-second limit and the case
            // label.
            const Watchdog watchdog (std::chrono::seconds (60), std::string ("restoring ") + label);
            restore (processor, block);
        }
        const auto after = elementOf (processor);
        // Attribute order counts here too, and the printed element shows which attribute differs.
        EXPECT_TRUE (after->isEquivalentTo (expected.get(), false)) << after->toString();
        // The refresh flag must be raised exactly when some attribute was expected to change.
        EXPECT_EQ (processor.needsUiRefresh, ! applied.empty());
    }

    TarnwickAudioProcessor processor;
    // A null pointer with a size, and a real block with size zero, must both be ignored; the
    // default name shows that program zero survived.
    processor.setStateInformation (nullptr, 100);
    processor.setStateInformation (valid.getData(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Church Ambience");
}

TEST (State, HugeAttributeValuesAreReadWithoutHarm)
{
    TarnwickAudioProcessor processor;
    juce::XmlElement xml ("Tarnwick_4");
    // A name of 2^20 characters must come back in full, while 65536 nines saturate parDecay at 1
    // and uiHeight at the int maximum.
    xml.setAttribute ("programName", juce::String::repeatedString ("n", 1 << 20));
    xml.setAttribute ("parDecay", juce::String::repeatedString ("9", 1 << 16));
    xml.setAttribute ("uiHeight", juce::String::repeatedString ("9", 1 << 16));
    restore (processor, blockFor (xml));

    EXPECT_EQ (processor.programName.get().length(), 1 << 20);
    EXPECT_FLOAT_EQ (normalised (processor, "parDecay"), 1.0f);
    EXPECT_EQ (processor.uiHeight, std::numeric_limits<int>::max());
}

// The writer stores each character outside ASCII as a reference; a long name in any script must come back.
TEST (State, LongNamesOutsideAsciiComeBack)
{
    // An ASCII phrase with one multi-byte character, repeated 100 times, followed by a multi-byte
    // run repeated 1000 times, so the written text holds thousands of references.
    const auto name = juce::String::repeatedString (juce::CharPointer_UTF8 ("Salle de concert \xe2\x80\x94 grande, "), 100)
                      + juce::String::repeatedString (juce::CharPointer_UTF8 ("\xe5\xa4\xa7\xe8\x81\x96\xe5\xa0\x82"), 1000);
    TarnwickAudioProcessor source;
    source.changeProgramName (0, name);

    TarnwickAudioProcessor restored;
    restore (restored, stateOf (source));
    EXPECT_EQ (restored.programName.get(), name);
}

// Program files: the element as a document (declaration, CR LF, wrapped attributes) with its name as the writer
// escapes it, or as raw UTF-8 after a hand edit. Each passes the guard the editor puts in front of the reader.
TEST (State, ProgramFilesPassTheGuardAndLoad)
{
    for (const auto* name : { "Salle de concert \xe2\x80\x94 grande", "\xe5\xa4\xa7\xe8\x81\x96\xe5\xa0\x82\xe3\x81\xae\xe6\xae\x8b\xe9\x9f\xbf" })
    {
        const juce::String programName = juce::CharPointer_UTF8 (name);
        TarnwickAudioProcessor source;
        source.setCurrentProgram (19);
        source.changeProgramName (19, programName);
        juce::XmlElement element ("save");
        source.writeStateToXml (element);

        const auto written = element.toString();
        // Cuts the name, as the writer escaped it, out of the written text.
        const auto escapedName = written.fromFirstOccurrenceOf ("programName=\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
        // The same document with the name as raw UTF-8 in place of references.
        const auto handEdited = written.replace (escapedName, programName);
        // toString adds a declaration and CR LF line ends, the form a program file has.
        ASSERT_TRUE (written.contains ("\r\n") && written.startsWith ("<?xml"));
        // Ensures the replacement changed the text, which means the writer escaped at least one
        // character of the name.
        ASSERT_NE (handEdited, written);

        for (const auto& text : { written, handEdited })
        {
            SCOPED_TRACE (text.toStdString());
            // isSafeStateText is the guard the editor runs before the reader, and both spellings
            // must pass it.
            ASSERT_TRUE (isSafeStateText (text.toRawUTF8(), text.getNumBytesAsUTF8()));
            TarnwickAudioProcessor loaded;
            loaded.loadProgramFromXml (juce::parseXML (text).get());
            EXPECT_EQ (loaded.programName.get(), programName);
            // Program 19 comes back because currentProgram is stored in the element with the name.
            EXPECT_EQ (loaded.getCurrentProgram(), 19);
            EXPECT_EQ (allNormalised (loaded), allNormalised (source));
        }
    }
}

TEST (State, WithoutAnEditorOnlyTheStoredHeightChanges)
{
    TarnwickAudioProcessor processor;
    auto xml = elementOf (processor);
    xml->setAttribute ("uiHeight", 800);
    restore (processor, blockFor (*xml));
    EXPECT_EQ (processor.uiHeight, 800);
    // No editor exists here, so the stored value is the only effect there is to observe.
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}
