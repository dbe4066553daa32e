#pragma once

#include "engine/ReverbEngine.h"
#include "processor/TarnwickAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <memory>
#include <vector>

// Settings close to the factory program "Church Ambience", as the processor hands them to the engine.
inline void applyChurchAmbience (ReverbEngine& engine)
{
    engine.setHighCut (23000.0);
    engine.setDecay (5.686054913354361);
    engine.setEchoDelayMs (153.00917866097564);
    engine.setEchoFeedback (0.8732747092903416);
    engine.setEchoBounce (1.0);
    engine.setEchoGain (0.10011266986854488);
    engine.setLowCut (1987.0);
    engine.setSpread (0.61328125);
    engine.setInputDelay (0.0);
    engine.setLowDamping (0.2109375);
    engine.setHighDamping (0.7954951662987304);
    engine.setDryGain (1.0);
    engine.setWetGain (0.19140627607703298);
    engine.setLRCross (true);
    engine.setPitch (0.0);
    engine.setMono (false);
}

// A stereo block of float samples, processed through the engine's pointer interface.
struct StereoBlock
{
    explicit StereoBlock (size_t numSamples = 0) : left (numSamples), right (numSamples) {}

    size_t size() const { return left.size(); }

    std::vector<float> left, right;
};

inline void processInPlace (ReverbEngine& engine, StereoBlock& block)
{
    float* channels[] = { block.left.data(), block.right.data() };
    engine.process (channels, channels, static_cast<int> (block.size()));
}

// Deterministic noise in [-amplitude, amplitude].
inline StereoBlock makeNoise (size_t numSamples, float amplitude, juce::int64 seed = 1234)
{
    juce::Random random (seed);
    StereoBlock block (numSamples);
    for (size_t i = 0; i < numSamples; ++i)
    {
        block.left[i] = amplitude * (2.0f * random.nextFloat() - 1.0f);
        block.right[i] = amplitude * (2.0f * random.nextFloat() - 1.0f);
    }
    return block;
}

inline StereoBlock makeImpulse (size_t numSamples, float left = 1.0f, float right = 1.0f)
{
    StereoBlock block (numSamples);
    if (numSamples > 0)
    {
        block.left[0] = left;
        block.right[0] = right;
    }
    return block;
}

inline float peakOf (const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (auto sample : samples)
        peak = std::max (peak, std::abs (sample));
    return peak;
}

// Difference of two positions on a ring, brought into (-ringSize/2, ringSize/2].
inline double ringDistance (double a, double b, double ringSize)
{
    double difference = std::fmod (a - b, ringSize);
    if (difference > ringSize / 2)
        difference -= ringSize;
    if (difference <= -ringSize / 2)
        difference += ringSize;
    return difference;
}

// A processor with an engine of its own, for tests that look at one engine alone.
struct EngineUnderTest
{
    TarnwickAudioProcessor processor;
    ReverbEngine engine { processor };
};

// Sets the plain value of a parameter of the processor, creating it first when the processor has none of that
// identifier, so that the engine finds it among the raw values.
inline void setRawParameter (TarnwickAudioProcessor& processor, const juce::String& identifier, float plainValue,
                             juce::NormalisableRange<float> range)
{
    auto* parameter = processor.parameters.getParameter (identifier);
    if (parameter == nullptr)
        parameter = processor.parameters.createAndAddParameter (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { identifier, 0 }, identifier, range, plainValue));
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}
