#include "ProcessorTestSupport.h"

#include "engine/ReverbEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>

using namespace ProcessorTestSupport;

// Every sample rate a host may choose, with blocks of every size up to 16384 samples (and empty ones), and a second
// prepareToPlay at another rate on the same instance.

namespace
{
constexpr std::array<int, 16> blockSizes { 0, 1, 2, 3, 7, 16, 31, 64, 127, 256, 511, 1024, 2047, 4096, 8191, 16384 };
constexpr int largestBlock = 16384;

struct RatePair
{
    double first, second;
};

std::string nameOf (const testing::TestParamInfo<RatePair>& info)
{
    return std::to_string (int (info.param.first)) + "Hz_then_" + std::to_string (int (info.param.second)) + "Hz";
}

std::ostream& operator<< (std::ostream& stream, const RatePair& rates)
{
    return stream << rates.first << " Hz, then " << rates.second << " Hz";
}

// A short decay and a short echo, so that the tail dies away within a fraction of a second; the dry path is off.
void applyShortTail (TarnwickAudioProcessor& processor)
{
    setPlain (processor, "parDecay", 0.1f);
    setPlain (processor, "parSpread", 0.5f);
    setPlain (processor, "parPitch", 0.0f);
    setPlain (processor, "parTarnDelay", 10.0f);
    setPlain (processor, "parLowCut", 50.0f);
    setPlain (processor, "parHighCut", 12000.0f);
    setPlain (processor, "parEchoDelay", 30.0f);
    setPlain (processor, "parEchoFeedback", 50.0f);
    setPlain (processor, "parEchoGain", -6.0f);
    setPlain (processor, "parBeats", 0.0f);
    setPlain (processor, "parWet", 0.0f);
    setPlain (processor, "parDryToggle", 0.0f);
}

// The rings of an instance prepared at a rate: the echo and input delay by their settings, the lines and allpasses as
// those of a new engine prepared at that rate, each within the range its recipe allows.
void expectRingsFor (TarnwickAudioProcessor& processor, double rate)
{
    const auto& engine = *processor.engine;
    EXPECT_EQ (engine.getEcho().size, int (double (plain (processor, "parEchoDelay")) * 0.001 * rate));
    EXPECT_EQ (engine.getInputDelay().size, int (double (plain (processor, "parTarnDelay")) * 0.001 * rate) + 1);

    ReverbEngine fresh (processor);
    fresh.prepare (rate);
    const double samplesPerMs = rate * 0.001;
    for (int i = 0; i < ReverbEngine::lineCount; ++i)
    {
        SCOPED_TRACE (i);
        const auto& line = engine.getLine (i);
        const int size = line.size.load();
        const double scale = std::exp2 (-3.0 * i / 8.0);
        EXPECT_EQ (size, fresh.getLine (i).size.load());
        EXPECT_GE (size, int (401.0 * scale * samplesPerMs));
        EXPECT_LE (size, (35.0 + 401.0 * scale) * samplesPerMs + 1024.0);
        EXPECT_GE (line.storage.getSize(), size_t (size) * 2 * sizeof (double));

        // About 0.1086 s · 2^(-0.63 · i) plus up to 0.3 ms and the step to a number without small divisors.
        const double seconds = 108580.0 * 5e-7 * std::exp2 (-0.6305492520332336 * i);
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto& allpass = engine.getAllpass (channel, i);
            EXPECT_EQ (allpass.getLength(), fresh.getAllpass (channel, i).getLength());
            EXPECT_GE (allpass.getLength(), int (seconds * rate) - 1);
            EXPECT_LE (allpass.getLength(), (seconds + 0.0003) * rate + 1.0);
            EXPECT_GE (allpass.getCapacity(), allpass.getLength() + 1);
        }
    }
}

struct Levels
{
    bool finite = true;
    double earlyTailRms = 0.0; // the first 20 ms after the noise
    double lateTailRms = 0.0;  // 20 ms once the lines have played out the noise and more than a decay time has passed
};

// One pass of noise through every block size, then silence in the same sizes, round and round, until the late window
// has passed.
Levels play (TarnwickAudioProcessor& processor, double rate)
{
    int noiseSamples = 0;
    for (int size : blockSizes)
        noiseSamples += size;
    const int windowSamples = int (0.02 * rate);
    // Each line first plays out its last stretch of input at full level: up to 136 ms at this spread, plus up to 1024
    // samples of split between the channels, which is long at low rates.
    const int lateStart = noiseSamples + int (0.2 * rate) + 1024;
    const int totalSamples = lateStart + windowSamples;

    juce::AudioBuffer<float> storage (2, largestBlock);
    juce::MidiBuffer midi;
    juce::Random random (static_cast<juce::int64> (rate));
    Levels levels;
    double early = 0.0, late = 0.0;

    for (int start = 0, block = 0; start < totalSamples; start += blockSizes[size_t (block)], block = (block + 1) % 16)
    {
        const int size = std::min (blockSizes[size_t (block)], totalSamples - start);
        juce::AudioBuffer<float> buffer (storage.getArrayOfWritePointers(), 2, size);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < size; ++i)
                buffer.setSample (ch, i, start + i < noiseSamples ? 0.5f * (random.nextFloat() - 0.5f) : 0.0f);

        processor.processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < size; ++i)
            {
                const double s = buffer.getSample (ch, i);
                levels.finite = levels.finite && std::isfinite (s);
                const int position = start + i;
                if (position >= noiseSamples && position < noiseSamples + windowSamples)
                    early += s * s;
                else if (position >= lateStart)
                    late += s * s;
            }
    }
    levels.earlyTailRms = std::sqrt (early / (2 * windowSamples));
    levels.lateTailRms = std::sqrt (late / (2 * windowSamples));
    return levels;
}

class RatesAndBlockSizes : public testing::TestWithParam<RatePair> {};
} // namespace

TEST_P (RatesAndBlockSizes, FiniteOutputRingsForTheRateAndADecayingTail)
{
    const auto rates = GetParam();
    TarnwickAudioProcessor processor;
    applyShortTail (processor);

    for (const double rate : { rates.first, rates.second })
    {
        SCOPED_TRACE (rate);
        processor.prepareToPlay (rate, largestBlock);
        expectRingsFor (processor, rate);

        const auto levels = play (processor, rate);
        EXPECT_TRUE (levels.finite);
        EXPECT_GT (levels.earlyTailRms, 1e-3);
        EXPECT_LT (levels.lateTailRms, 0.1 * levels.earlyTailRms);
    }
}

// Each rate once before and once after the change, half of the changes up and half down.
INSTANTIATE_TEST_SUITE_P (Rates,
                          RatesAndBlockSizes,
                          testing::Values (RatePair { 8000, 96000 }, RatePair { 22050, 192000 },
                                           RatePair { 44100, 384000 }, RatePair { 48000, 768000 },
                                           RatePair { 96000, 8000 }, RatePair { 192000, 22050 },
                                           RatePair { 384000, 44100 }, RatePair { 768000, 48000 }),
                          nameOf);
