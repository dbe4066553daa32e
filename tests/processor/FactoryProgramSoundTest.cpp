#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

// Every factory program runs on noise and must give a sane output: finite, a reverb or echo that is audible but not
// louder than the input, and a tail that dies away, or for the longest programs at least does not grow, once the
// input stops.

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 480;
constexpr int noiseBlocks = 150;   // 1.5 s of noise
constexpr int silenceBlocks = 200; // then 2 s of silence
constexpr float inputLevel = 0.25f;

struct Levels
{
    juce::String name;
    bool finite = true;
    float peak = 0.0f;
    double noiseRms = 0.0;      // last second of noise
    double earlyTailRms = 0.0;  // first half second after the noise
    double lateTailRms = 0.0;   // last half second
};

double rmsOf (double sumOfSquares, int samples) { return std::sqrt (sumOfSquares / samples); }

Levels runOnNoise (int program)
{
    TarnwickAudioProcessor processor;
    processor.setCurrentProgram (program);
    processor.prepareToPlay (sampleRate, blockSize);

    Levels levels;
    levels.name = processor.programName.get();
    juce::Random random (program + 1);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    double noiseSum = 0.0, earlySum = 0.0, lateSum = 0.0;

    for (int block = 0; block < noiseBlocks + silenceBlocks; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, block < noiseBlocks ? inputLevel * 2.0f * (random.nextFloat() - 0.5f) : 0.0f);

        processor.processBlock (buffer, midi);

        double sum = 0.0;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
            {
                const float s = buffer.getSample (ch, i);
                levels.finite = levels.finite && std::isfinite (s);
                levels.peak = std::max (levels.peak, std::abs (s));
                sum += double (s) * double (s);
            }

        if (block >= noiseBlocks - 100 && block < noiseBlocks)
            noiseSum += sum;
        else if (block >= noiseBlocks && block < noiseBlocks + 50)
            earlySum += sum;
        else if (block >= noiseBlocks + silenceBlocks - 50)
            lateSum += sum;
    }
    levels.noiseRms = rmsOf (noiseSum, 2 * 100 * blockSize);
    levels.earlyTailRms = rmsOf (earlySum, 2 * 50 * blockSize);
    levels.lateTailRms = rmsOf (lateSum, 2 * 50 * blockSize);
    return levels;
}

double decibelsAgainst (double level, double reference) { return juce::Decibels::gainToDecibels (level / reference, -200.0); }
} // namespace

class FactoryProgram : public testing::TestWithParam<int>
{
};

TEST_P (FactoryProgram, SoundsSaneOnNoise)
{
    const double inputRms = inputLevel / std::sqrt (3.0);
    const auto levels = runOnNoise (GetParam());
    SCOPED_TRACE (levels.name);
    const double withNoise = decibelsAgainst (levels.noiseRms, inputRms);
    const double earlyTail = decibelsAgainst (levels.earlyTailRms, inputRms);
    const double lateTail = decibelsAgainst (levels.lateTailRms, inputRms);

    EXPECT_TRUE (levels.finite);
    EXPECT_LT (levels.peak, 1.0f);
    EXPECT_GT (withNoise, -12.0);
    EXPECT_LT (withNoise, 6.0);
    EXPECT_GT (earlyTail, -35.0) << "the reverb is all but silent";
    EXPECT_LT (earlyTail, 0.0) << "the reverb is louder than its input";
    EXPECT_LT (lateTail, earlyTail - 6.0) << "the tail does not die away";
}

INSTANTIATE_TEST_SUITE_P (Every, FactoryProgram, testing::Range (0, 64));
