#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace ProcessorTestSupport;

// A host restores a project's state before it prepares the plug-in, or prepares it again at another rate later. Either
// way the output must be what the same state gives when it arrives after preparing.

namespace
{
constexpr int blockSize = 480;

// A tempo other than the one assumed without a host, so that an echo in beats depends on the last tempo.
struct HostAt100Bpm : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (100.0);
        return info;
    }
};

enum class Settings { cuts, echoInMs, echoInBeats };

// What came before the instance is prepared at the rate under test: the state alone, or a first prepare at the other
// rate or at this one, then the state and a little audio.
enum class Earlier { never, atTheOtherRate, atThisRate };

std::ostream& operator<< (std::ostream& stream, Settings settings)
{
    const char* names[] = { "cuts", "echoInMs", "echoInBeats" };
    return stream << names[int (settings)];
}

std::ostream& operator<< (std::ostream& stream, Earlier earlier)
{
    const char* names[] = { "neverPrepared", "preparedAtTheOtherRate", "preparedAtThisRate" };
    return stream << names[int (earlier)];
}

using Case = std::tuple<Settings, double, Earlier>;

std::string nameOf (const testing::TestParamInfo<Case>& info)
{
    const auto [settings, rate, earlier] = info.param;
    std::ostringstream name;
    name << settings << "_" << int (rate) << "Hz_" << earlier;
    return name.str();
}

// Cut frequencies and both echo lengths all apart from program 0's, so that restoring the state sets each of them.
juce::MemoryBlock stateWith (Settings settings)
{
    TarnwickAudioProcessor processor;
    setPlain (processor, "parLowCut", 523.0f);
    setPlain (processor, "parHighCut", 4321.0f);
    setPlain (processor, "parEchoGain", settings == Settings::cuts ? -100.0f : 0.0f);
    setPlain (processor, "parEchoFeedback", 60.0f);
    setPlain (processor, "parEchoDelay", 37.0f);
    setPlain (processor, "parEchoDelayBPM", 0.09375f);
    setPlain (processor, "parBeats", settings == Settings::echoInBeats ? 1.0f : 0.0f);
    setPlain (processor, "parDryToggle", 0.0f);
    return stateOf (processor);
}

// 20 ms of noise, then silence; the output of both channels.
std::vector<float> play (TarnwickAudioProcessor& processor, double rate, double seconds)
{
    juce::Random random (7);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const auto noiseSamples = int (0.02 * rate);
    std::vector<float> output;
    for (int start = 0; start < int (seconds * rate); start += blockSize)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, start + i < noiseSamples ? random.nextFloat() - 0.5f : 0.0f);
        processor.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            output.insert (output.end(), buffer.getReadPointer (ch), buffer.getReadPointer (ch) + blockSize);
    }
    return output;
}

class RateChange : public testing::TestWithParam<Case> {};
} // namespace

TEST_P (RateChange, StateRestoredBeforePreparingSoundsAsRestoredAfter)
{
    const auto [settings, rate, earlier] = GetParam();
    const auto state = stateWith (settings);
    HostAt100Bpm host;
    constexpr double seconds = 0.1; // the echo comes back within it

    TarnwickAudioProcessor restoredFirst;
    restoredFirst.setPlayHead (&host);
    if (earlier == Earlier::never)
    {
        restore (restoredFirst, state);
    }
    else
    {
        const double otherRate = rate == 48000.0 ? 96000.0 : 48000.0;
        const double earlierRate = earlier == Earlier::atThisRate ? rate : otherRate;
        restoredFirst.prepareToPlay (earlierRate, blockSize);
        restore (restoredFirst, state);
        play (restoredFirst, earlierRate, 0.01);
    }
    restoredFirst.prepareToPlay (rate, blockSize);

    TarnwickAudioProcessor restoredAfter;
    restoredAfter.setPlayHead (&host);
    restoredAfter.prepareToPlay (rate, blockSize);
    restore (restoredAfter, state);

    const auto expected = play (restoredAfter, rate, seconds);
    ASSERT_GT (*std::max_element (expected.begin(), expected.end()), 0.01f);
    EXPECT_TRUE (play (restoredFirst, rate, seconds) == expected);
}

INSTANTIATE_TEST_SUITE_P (
    SettingsRatesAndHistories,
    RateChange,
    testing::Combine (testing::Values (Settings::cuts, Settings::echoInMs, Settings::echoInBeats),
                      testing::Values (48000.0, 96000.0),
                      testing::Values (Earlier::never, Earlier::atTheOtherRate, Earlier::atThisRate)),
    nameOf);
