#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <memory>

// Every check here goes through a real host implementation (JUCE's VST3 and VST2 hosting) on the built bundle
// and library, exactly as a DAW would load them.

namespace
{
struct Deliverable
{
    const char* label;
    const char* path;
    const char* version; // as this format's host shows the version number 0x40101
    std::function<std::unique_ptr<juce::AudioPluginFormat>()> makeFormat;
};

std::ostream& operator<< (std::ostream& os, const Deliverable& d) { return os << d.label; }

const Deliverable deliverables[] = {
    { "VST3", TARNWICK_VST3_PATH, "4.1.1", [] { return std::make_unique<juce::VST3PluginFormat>(); } },
    { "VST2", TARNWICK_VST2_PATH, "4.1.1.0", [] { return std::make_unique<juce::VSTPluginFormat>(); } },
};

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

class LoadedPlugin : public testing::TestWithParam<Deliverable>
{
protected:
    void SetUp() override
    {
        format = GetParam().makeFormat();
        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, GetParam().path);
        ASSERT_EQ (found.size(), 1) << "no plug-in found in " << GetParam().path;
        description = *found[0];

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

INSTANTIATE_TEST_SUITE_P (Deliverables, LoadedPlugin, testing::ValuesIn (deliverables),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.label); });
