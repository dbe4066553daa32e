// Shared with the plug-in's own tests; the host is a separate build that links none of the plug-in's code.
#include "processor/ParameterIds.h"
#include "tests/host/HostedDeliverables.h"
#include "tests/host/Vst3StateBlock.h"
#include "tests/processor/FactoryProgramNames.h"
#include "tests/support/GLDriverResidency.h"
#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

// The VST2 interface as a host calls it, for the calls JUCE's own hosting never makes out of order.
#include <pluginterfaces/vst2.x/aeffectx.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' allocator statistics (their runtime has them; GCC ships no header for them).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
 #include <malloc.h>
#endif

// Every check here goes through a real host implementation (JUCE's VST3 and VST2 hosting) on the built bundle
// and library, exactly as a DAW would load them.

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct HostParameter
{
    const char* name;
    const char* label;
    float defaultValue;  // as the parameter reports it
    float programZero;   // its value once program 0 is applied
};

// The 21 parameters in host order. The defaults are what a VST3 host reads; a VST2 host has no defaults and sees
// the values of program 0.
const HostParameter hostParameters[] = {
    { "High Cut", "Hz", 0.95226f, 1.0f },
    { "Decay", "s", 0.357827f, 0.398553f },
    { "Echo delay", "ms", 0.017321f, 0.225769f },
    { "Echo delay", " B", 0.5f, 0.5f },
    { "Echo feedback", "%", 0.125376f, 0.667969f },
    { "Echo Bounce", "BOOL", 0.5f, 1.0f },
    { "Mono toggle", "BOOL", 0.5f, 0.0f },
    { "L&R Cross Over", "BOOL", 0.0f, 1.0f },
    { "Echo gain", "dB", 0.0f, 0.316406f },
    { "Low cut", "Hz", 0.0f, 0.424389f },
    { "Spread", "", 0.5f, 0.613281f },
    { "Pitch", "", 0.5f, 0.5f },
    { "Input Delay", "ms", 0.001f, 0.0f },
    { "Low Freq Cut", "", 0.5f, 0.210938f },
    { "High Freq Cut", "", 0.25f, 0.632813f },
    { "Dry mix", "dB", 1.0f, 1.0f },
    { "Wet mix", "dB", 1.0f, 0.4375f },
    { "Using Dry", "BOOL", 1.0f, 1.0f },
    { "BPM delay", "BOOL", 0.0f, 0.0f },
    { "Animate Display", "", 1.0f, 1.0f },
    { "Reverb category", "", 0.0f, 0.0f },
};

class LoadedPlugin : public testing::TestWithParam<Deliverable>
{
protected:
    void SetUp() override
    {
        format = GetParam().makeFormat();
        ASSERT_TRUE (findThePlugin (*format, GetParam().path, description)) << "no plug-in found in " << GetParam().path;

        juce::String error;
        plugin = format->createInstanceFromDescription (description, sampleRate, blockSize, error);
        ASSERT_NE (plugin, nullptr) << error;
    }

    void TearDown() override
    {
        if (plugin != nullptr)
            plugin->releaseResources();
        plugin.reset();
    }

    // Runs `blocks` blocks of a decaying sine through the plug-in and returns the largest output sample.
    float processBlocks (int blocks)
    {
        plugin->setPlayConfigDetails (2, 2, sampleRate, blockSize);
        plugin->prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        float peak = 0.0f;
        for (int b = 0; b < blocks; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, b < 2 ? 0.5f * std::sin (0.05f * float (b * blockSize + i)) : 0.0f);

            plugin->processBlock (buffer, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                {
                    const float s = buffer.getSample (ch, i);
                    EXPECT_TRUE (std::isfinite (s));
                    peak = std::max (peak, std::abs (s));
                }
        }
        return peak;
    }

    std::unique_ptr<juce::AudioPluginInstance> createAnotherInstance()
    {
        juce::String error;
        auto instance = format->createInstanceFromDescription (description, sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    bool isVst3() const { return juce::String (GetParam().label) == "VST3"; }

    // Bytes the process has allocated and not freed (sanitizers hold freed memory back, so ask their allocator).
    static std::int64_t liveHeapBytes()
    {
       #if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        return std::int64_t (__sanitizer_get_current_allocated_bytes());
       #else
        const auto info = mallinfo2();
        return std::int64_t (info.uordblks + info.hblkhd);
       #endif
    }

    // Runs a block and the message loop, as a playing host does: the VST3 client reports parameter changes made
    // off its own message thread with the next processed block.
    static void settle (juce::AudioPluginInstance& instance)
    {
        instance.prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        buffer.clear();
        juce::MidiBuffer midi;
        instance.processBlock (buffer, midi);

        runMessagesFor (100);
    }

    std::unique_ptr<juce::AudioPluginFormat> format;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};
} // namespace

TEST_P (LoadedPlugin, ReportsItsIdentity)
{
    EXPECT_EQ (description.name, "Tarnwick 4");
    EXPECT_EQ (description.manufacturerName, "Pellmore");
    EXPECT_EQ (description.version, GetParam().version);
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (plugin->getName(), "Tarnwick 4");
}

TEST_P (LoadedPlugin, HasStereoBusesAndTakesMidi)
{
    EXPECT_EQ (plugin->getTotalNumInputChannels(), 2);
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
}

TEST_P (LoadedPlugin, ProcessesAudio)
{
    processBlocks (8);
}

TEST_P (LoadedPlugin, ShowsTheTwentyOneParameters)
{
    const auto& parameters = plugin->getParameters();
    // A VST3 host also lists the bypass and program-change parameters that its client adds; they come last.
    ASSERT_GE (parameters.size(), 21);
    for (int i = 21; i < parameters.size(); ++i)
        EXPECT_TRUE (parameters[i] == plugin->getBypassParameter() || parameters[i]->isMetaParameter()
                     || parameters[i]->getName (100) == "Program")
            << parameters[i]->getName (100);

    for (int i = 0; i < 21; ++i)
    {
        const auto& expected = hostParameters[i];
        const auto* parameter = parameters[i];
        SCOPED_TRACE (expected.name);
        EXPECT_EQ (parameter->getName (100), expected.name);
        // A VST2 host trims the label's leading blank.
        EXPECT_EQ (parameter->getLabel(), isVst3() ? juce::String (expected.label) : juce::String (expected.label).trim());
        EXPECT_NEAR (parameter->getValue(), expected.programZero, 1.0e-4f);
        if (isVst3()) // VST2 has no way to tell a host the defaults
        {
            EXPECT_NEAR (parameter->getDefaultValue(), expected.defaultValue, 1.0e-5f);
        }
    }
}

TEST_P (LoadedPlugin, ListsTheSixtyFourPrograms)
{
    ASSERT_EQ (plugin->getNumPrograms(), 64);
    EXPECT_EQ (plugin->getCurrentProgram(), 0);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (plugin->getProgramName (i), factoryProgramNames[i]) << i;

    plugin->setCurrentProgram (28);
    settle (*plugin);
    EXPECT_EQ (plugin->getCurrentProgram(), 28);
    const auto state = stateElementOf (*plugin);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getStringAttribute ("currentProgram"), "28");
    EXPECT_EQ (state->getStringAttribute ("programName"), "Piano Classic");
    EXPECT_EQ (state->getStringAttribute ("parBeats"), "1.0");
}

TEST_P (LoadedPlugin, ReportsAnEndlessTailAndNoLatency)
{
    plugin->prepareToPlay (sampleRate, blockSize);
    EXPECT_EQ (plugin->getTailLengthSeconds(), std::numeric_limits<double>::infinity());
    EXPECT_EQ (plugin->getLatencySamples(), 0);
}

TEST_P (LoadedPlugin, StateSurvivesTheHostsSaveAndRestore)
{
    plugin->setCurrentProgram (23);
    settle (*plugin);
    const auto& parameters = plugin->getParameters();
    parameters[1]->setValueNotifyingHost (0.7f);   // decay
    parameters[10]->setValueNotifyingHost (0.25f); // spread
    parameters[17]->setValueNotifyingHost (0.0f);  // dry switch
    parameters[19]->setValueNotifyingHost (0.0f);  // display animation
    settle (*plugin);

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);

    auto restored = createAnotherInstance();
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (saved.getData(), int (saved.getSize()));
    settle (*restored);

    // JUCE's VST3 host keeps its own copy of the values and does not follow a program change the plug-in makes
    // on its own, so the plug-in's element is the reference.
    const auto savedElement = stateElementOf (*plugin);
    const auto restoredElement = stateElementOf (*restored);
    ASSERT_NE (savedElement, nullptr);
    ASSERT_NE (restoredElement, nullptr);
    EXPECT_TRUE (restoredElement->isEquivalentTo (savedElement.get(), false)) << restoredElement->toString();
    EXPECT_EQ (savedElement->getStringAttribute ("programName"), "Lush Choir Pad");
    EXPECT_NEAR (savedElement->getDoubleAttribute ("parDecay"), 0.7, 1.0e-6);
    EXPECT_EQ (savedElement->getStringAttribute ("parDryToggle"), "0.0");

    EXPECT_EQ (restored->getCurrentProgram(), 23);
    EXPECT_EQ (restored->getProgramName (23), "Lush Choir Pad");
    for (int i = 0; i < 21; ++i)
        EXPECT_NEAR (restored->getParameters()[i]->getValue(),
                     restoredElement->getDoubleAttribute (juce::String (ParameterIds::inOrder[size_t (i)])), 1.0e-6f)
            << hostParameters[i].name;

    juce::MemoryBlock again;
    restored->getStateInformation (again);
    EXPECT_EQ (again, saved);
}

TEST_P (LoadedPlugin, GivesBackItsState)
{
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    EXPECT_GT (state.getSize(), 0u);

    plugin->setStateInformation (state.getData(), int (state.getSize()));

    juce::MemoryBlock again;
    plugin->getStateInformation (again);
    EXPECT_EQ (state, again);
}

// A host opens the plug-in's window in one of its own and closes it again, while the audio keeps playing.
TEST_P (LoadedPlugin, OpensAndClosesItsEditorWhilePlaying)
{
    ASSERT_TRUE (plugin->hasEditor());
    plugin->getParameters()[19]->setValueNotifyingHost (0.0f); // display animation off: a frame per opening

    plugin->setPlayConfigDetails (2, 2, sampleRate, blockSize);
    plugin->prepareToPlay (sampleRate, blockSize);
    std::atomic<bool> playing { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (7);
        while (playing)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, 0.2f * (random.nextFloat() - 0.5f));
            plugin->processBlock (buffer, midi);
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });

    auto openAndClose = [&] {
        std::unique_ptr<juce::AudioProcessorEditor> window (plugin->createEditorIfNeeded());
        ASSERT_NE (window, nullptr);
        window->addToDesktop (0);
        window->setVisible (true);
        runMessagesFor (60);
        // The plug-in's own window opened inside the host's, at its default size.
        EXPECT_EQ (window->getWidth(), 437);
        EXPECT_EQ (window->getHeight(), 512);
        window.reset();
        runMessagesFor (10);
    };

    // The first openings fill the caches that every later one shares (images, fonts, the GL driver's state).
    for (int i = 0; i < 5; ++i)
        openAndClose();
    // The plug-in's windows brought the GL driver in; it stays, so that the leak check can read what it holds.
    keepGLDriverLoaded();
    const auto before = liveHeapBytes();
    for (int i = 5; i < 50; ++i)
        openAndClose();
    const auto growth = liveHeapBytes() - before;

    playing = false;
    audio.join();
    EXPECT_GT (blocks.load(), 50) << "the audio ran throughout";
    RecordProperty ("bytesKept", std::to_string (growth));
    EXPECT_LT (growth, std::int64_t (4 << 20)) << "bytes kept after 45 more openings";
}

// The VST3 client finds its private data through a size stored near the end of the state. A damaged size must not
// send it outside the block: the state is ignored whole, and the plug-in keeps its settings and plays on.
// Faults of one format's client, on that format alone.
class LoadedVst3 : public LoadedPlugin {};
class LoadedVst2 : public LoadedPlugin {};

TEST_P (LoadedVst3, IgnoresAStateWithADamagedPrivateDataSize)
{
    plugin->setCurrentProgram (23);
    settle (*plugin);
    const auto before = stateElementOf (*plugin);
    ASSERT_NE (before, nullptr);

    const auto saved = Vst3StateBlock::of (*plugin);
    ASSERT_TRUE (saved.isComplete());
    const auto componentState = Vst3StateBlock::componentState (saved.pluginState, saved.privateData);
    // The state ends with the private data, its size in 8 bytes, then the marker.
    const auto sizeOffset = componentState.getSize() - std::strlen (Vst3StateBlock::marker) - sizeof (juce::uint64);

    const juce::uint64 damagedSizes[] = { juce::uint64 (componentState.getSize()), juce::uint64 (1) << 28,
                                          ~juce::uint64 (0) };
    for (const auto damagedSize : damagedSizes)
    {
        SCOPED_TRACE (juce::String::toHexString (juce::int64 (damagedSize)));
        auto damaged = componentState;
        const auto littleEndianSize = juce::ByteOrder::swapIfBigEndian (damagedSize);
        damaged.copyFrom (&littleEndianSize, int (sizeOffset), sizeof (littleEndianSize));
        const auto hostBlock = saved.hostBlockHolding (damaged);

        plugin->setStateInformation (hostBlock.getData(), int (hostBlock.getSize()));
        settle (*plugin);

        const auto after = stateElementOf (*plugin);
        ASSERT_NE (after, nullptr);
        EXPECT_TRUE (after->isEquivalentTo (before.get(), false)) << after->toString();
    }
    EXPECT_GT (processBlocks (4), 0.0f);
}

// The private data is a value tree whose counts a damaged project can make huge; the tree's reader would loop or
// allocate for as long as they say. Each restore returns at once and applies the plug-in's own block; the bypass
// value is taken from sound private data only, and damaged private data leaves it as it was. Every case starts
// from a sound restore, so each also shows that the next sound restore works.
TEST_P (LoadedVst3, RestoresAStateWithDamagedPrivateDataAtOnce)
{
    const auto programZero = Vst3StateBlock::of (*plugin);
    ASSERT_TRUE (programZero.isComplete());
    ASSERT_EQ (programZero.privateData, privateDataCases[0].privateData (false)) << "the client's own form";
    const auto programZeroElement = stateElementOf (*plugin);
    const auto programZeroBypassed = programZero.hostBlockWith (programZero.pluginState,
                                                                privateDataCases[0].privateData (true));

    plugin->setCurrentProgram (23);
    settle (*plugin);
    const auto programTwentyThree = Vst3StateBlock::of (*plugin);
    const auto programTwentyThreeElement = stateElementOf (*plugin);
    ASSERT_NE (programZeroElement, nullptr);
    ASSERT_NE (programTwentyThreeElement, nullptr);

    auto restore = [this] (const juce::MemoryBlock& block, const char* what)
    {
        const Watchdog watchdog (std::chrono::seconds (30), std::string ("restoring ") + what);
        plugin->setStateInformation (block.getData(), int (block.getSize()));
    };

    for (const auto& damage : privateDataCases)
    {
        SCOPED_TRACE (damage.name);
        restore (programZeroBypassed, "a sound state");
        ASSERT_EQ (storedBypassOf (*plugin), std::optional<bool> (true));
        ASSERT_TRUE (stateElementOf (*plugin)->isEquivalentTo (programZeroElement.get(), false));

        restore (programTwentyThree.hostBlockWith (programTwentyThree.pluginState, damage.privateData (false)),
                 damage.name);
        const auto after = stateElementOf (*plugin);
        ASSERT_NE (after, nullptr);
        EXPECT_TRUE (after->isEquivalentTo (programTwentyThreeElement.get(), false)) << after->toString();
        EXPECT_EQ (storedBypassOf (*plugin), std::optional<bool> (! damage.sound))
            << "sound private data turns the bypass off; damaged private data leaves it on";
    }

    restore (programZeroBypassed, "a sound state after the damaged ones");
    EXPECT_EQ (storedBypassOf (*plugin), std::optional<bool> (true));
    EXPECT_TRUE (stateElementOf (*plugin)->isEquivalentTo (programZeroElement.get(), false));
    EXPECT_GT (processBlocks (4), 0.0f);
}

// A VST2 host that goes on processing after it suspended the plug-in (effMainsChanged 0) gets it resumed, as JUCE's
// client does for a first block without resume: no block runs on the buffers that suspending released.
TEST_P (LoadedVst2, PlaysOnWhenProcessedAfterSuspend)
{
    processBlocks (2);
    struct EffectOf : public juce::ExtensionsVisitor
    {
        void visitVSTClient (const VSTClient& client) override { effect = client.getAEffectPtr(); }
        AEffect* effect = nullptr;
    } vst;
    plugin->getExtensions (vst);
    auto* effect = vst.effect;
    ASSERT_NE (effect, nullptr);
    effect->dispatcher (effect, effStopProcess, 0, 0, nullptr, 0.0f);
    effect->dispatcher (effect, effMainsChanged, 0, 0, nullptr, 0.0f);

    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (ch, i, 0.5f * std::sin (0.05f * float (i)));
    float* channels[] = { buffer.getWritePointer (0), buffer.getWritePointer (1) };
    effect->processReplacing (effect, channels, channels, blockSize);

    float peak = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
        {
            ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
            peak = std::max (peak, std::abs (buffer.getSample (ch, i)));
        }
    EXPECT_GT (peak, 0.0f);
}

INSTANTIATE_TEST_SUITE_P (Deliverables, LoadedPlugin, testing::ValuesIn (deliverables),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.label); });
INSTANTIATE_TEST_SUITE_P (Deliverable, LoadedVst3, testing::Values (deliverables[0]),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.label); });
INSTANTIATE_TEST_SUITE_P (Deliverable, LoadedVst2, testing::Values (deliverables[1]),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.label); });
