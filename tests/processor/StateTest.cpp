#include "ProcessorTestSupport.h"

#include "processor/PresetList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace ProcessorTestSupport;

namespace
{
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
    ASSERT_EQ (xml->getNumAttributes(), 25);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (xml->getAttributeName (i), headAttributes[i]);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ (xml->getAttributeName (4 + i), ParameterIds::inOrder[size_t (i)]);

    EXPECT_EQ (xml->getStringAttribute ("uiHeight"), "0");
    EXPECT_EQ (xml->getStringAttribute ("animateDisplay"), "1");
    EXPECT_EQ (xml->getStringAttribute ("currentProgram"), "0");
    EXPECT_EQ (xml->getStringAttribute ("programName"), "Church Ambience");

    const PresetList factory;
    const auto* programZero = factory.presetXml->getChildElement (0);
    for (const auto* id : ParameterIds::inOrder)
    {
        const double expected = programZero->getDoubleAttribute (id, 1.0); // only parDryToggle is absent
        EXPECT_NEAR (xml->getDoubleAttribute (id), expected, 1.0e-4) << id;
    }
    EXPECT_EQ (xml->getStringAttribute ("parDryToggle"), "1.0");
    EXPECT_EQ (xml->getStringAttribute ("parBeats"), "0.0");
}

TEST (State, RoundTripRestoresEveryParameterAndTheProgram)
{
    TarnwickAudioProcessor source;
    source.setCurrentProgram (47);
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
    processor.loadProgramFromXml (&xml);
    processor.removeListener (&host);

    EXPECT_EQ (processor.uiHeight, 0);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "X");
    EXPECT_EQ (processor.programName.get(), "X");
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
    processor.loadProgramFromXml (&empty);
    processor.loadProgramFromXml (nullptr);
    EXPECT_FALSE (processor.needsUiRefresh);

    // As a host block it passes the two switches, which keep their values.
    restore (processor, blockFor (empty));
    EXPECT_FALSE (processor.needsUiRefresh);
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
    restore (processor, blockFor (preset));

    EXPECT_EQ (processor.getCurrentProgram(), 12);
    EXPECT_EQ (processor.getProgramName (12), "Borrowed");
    EXPECT_FLOAT_EQ (normalised (processor, "parSpread"), 0.25f);
    EXPECT_TRUE (processor.animateDisplay); // the display follows parAnimate, not "animateDisplay"
    EXPECT_EQ (processor.parameters.getParameter ("parCrossFeed"), nullptr);
}

TEST (State, RestoreSetsTheDrySwitchAndTheDisplaySwitchFirst)
{
    TarnwickAudioProcessor processor;
    auto xml = elementOf (processor);
    xml->setAttribute ("parDryToggle", 0.0);
    xml->setAttribute ("parAnimate", 0.0);

    HostRecorder host;
    processor.addListener (&host);
    restore (processor, blockFor (*xml));
    processor.removeListener (&host);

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

    EXPECT_EQ (processor.uiHeight, std::numeric_limits<int>::max());
    EXPECT_EQ (processor.getCurrentProgram(), std::numeric_limits<int>::min());
    EXPECT_FLOAT_EQ (normalised (processor, "parDecay"), 1.0f);
    EXPECT_FLOAT_EQ (plain (processor, "parDecay"), 120.0f);
    EXPECT_FLOAT_EQ (normalised (processor, "parWet"), 0.0f);
    EXPECT_FLOAT_EQ (normalised (processor, "parSpread"), 0.0f);
    EXPECT_FLOAT_EQ (normalised (processor, "parPitch"), 0.0f);
    EXPECT_FLOAT_EQ (normalised (processor, "parLowCut"), 1.0f);
    EXPECT_FLOAT_EQ (normalised (processor, "parHighDamp"), 0.0f); // text that is no number reads as 0
}

TEST (State, HostileBlocksChangeNothing)
{
    const auto valid = [] {
        TarnwickAudioProcessor processor;
        return stateOf (processor);
    }();

    auto withHeader = [] (const std::string& text, std::optional<int> declaredLength = {}) {
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        out.writeInt (declaredLength.value_or (int (text.size())));
        out.write (text.data(), text.size());
        out.writeByte (0);
        return out.getMemoryBlock();
    };
    auto nested = [] (int depth) {
        std::string text = "<?xml version=\"1.0\"?>";
        for (int i = 0; i < depth; ++i)
            text += "<a programName=\"deep\">";
        return text;
    };
    const std::string entityBomb = R"(<?xml version="1.0"?><!DOCTYPE a [<!ENTITY a "&a;&a;"><!ENTITY b "&a;">]>)"
                                   R"(<Tarnwick_4 programName="&b;" parSpread="0.1"/>)";
    const std::string selfEntity = R"(<!DOCTYPE a [<!ENTITY s "&s;">]><Tarnwick_4 programName="&s;"/>)";

    juce::Random random (19);
    juce::MemoryBlock noise (4096);
    random.fillBitsRandomly (noise.getData(), noise.getSize());
    juce::MemoryBlock noiseWithHeader = withHeader (std::string (static_cast<const char*> (noise.getData()), 2048));

    const struct { const char* label; juce::MemoryBlock block; } hostile[] = {
        { "random bytes", noise },
        { "random text after the header", noiseWithHeader },
        { "truncated", juce::MemoryBlock (valid.getData(), valid.getSize() / 2) },
        { "header only", juce::MemoryBlock (valid.getData(), 8) },
        { "length beyond the block", withHeader ("<Tarnwick_4 parSpread=\"0.1\"", 1 << 30) },
        { "negative length", withHeader ("<Tarnwick_4 parSpread=\"0.1\"/>", -5) },
        { "deep nesting", withHeader (nested (200000)) },
        { "entity expansion", withHeader (entityBomb) },
        { "self-referencing entity", withHeader (selfEntity) },
        { "plain XML without header", juce::MemoryBlock ("<Tarnwick_4 parSpread=\"0.1\"/>", 29) },
    };

    for (const auto& [label, block] : hostile)
    {
        SCOPED_TRACE (label);
        TarnwickAudioProcessor processor;
        const auto before = elementOf (processor);
        processor.needsUiRefresh = false;
        restore (processor, block);
        EXPECT_TRUE (elementOf (processor)->isEquivalentTo (before.get(), false));
        EXPECT_FALSE (processor.needsUiRefresh);
    }

    TarnwickAudioProcessor processor;
    processor.setStateInformation (nullptr, 100);
    processor.setStateInformation (valid.getData(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Church Ambience");
}

TEST (State, HugeAttributeValuesAreReadWithoutHarm)
{
    TarnwickAudioProcessor processor;
    juce::XmlElement xml ("Tarnwick_4");
    xml.setAttribute ("programName", juce::String::repeatedString ("n", 1 << 20));
    xml.setAttribute ("parDecay", juce::String::repeatedString ("9", 1 << 16));
    xml.setAttribute ("uiHeight", juce::String::repeatedString ("9", 1 << 16));
    restore (processor, blockFor (xml));

    EXPECT_EQ (processor.programName.get().length(), 1 << 20);
    EXPECT_FLOAT_EQ (normalised (processor, "parDecay"), 1.0f);
    EXPECT_EQ (processor.uiHeight, std::numeric_limits<int>::max());
}

TEST (State, WithoutAnEditorOnlyTheStoredHeightChanges)
{
    TarnwickAudioProcessor processor;
    auto xml = elementOf (processor);
    xml->setAttribute ("uiHeight", 800);
    restore (processor, blockFor (*xml));
    EXPECT_EQ (processor.uiHeight, 800);
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}
