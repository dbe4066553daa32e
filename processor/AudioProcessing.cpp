#include "processor/ParameterIds.h"
#include "processor/TarnwickAudioProcessor.h"

#include <cmath>

namespace
{
constexpr double tempoWithoutHost = 120.0;
}

void TarnwickAudioProcessor::prepareToPlay (double sampleRate, int)
{
    juce::ignoreUnused (sampleRate);
    setLatencySamples (0);
}

// The play head's tempo; a missing, zero, negative or non-finite tempo counts as 120 beats per minute.
double TarnwickAudioProcessor::hostTempo() const
{
    if (auto* head = getPlayHead())
        if (const auto position = head->getPosition())
            if (const auto bpm = position->getBpm())
                if (std::isfinite (*bpm) && *bpm > 0.0)
                    return *bpm;
    return tempoWithoutHost;
}

void TarnwickAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;
    const int inputChannels = getTotalNumInputChannels();
    const int outputChannels = getTotalNumOutputChannels();

    const double tempo = hostTempo();
    const float beatsOn = *parameters.getRawParameterValue (ParameterIds::beats);
    if ((tempo != lastBpm || ! hostTempoAdopted) && beatsOn > 0.5f)
    {
        lastBpm = tempo;
        hostTempoAdopted = true;
    }

    if (inputChannels != outputChannels || buffer.getNumChannels() < 1)
    {
        buffer.clear();
        return;
    }

    processed = true;
}

void TarnwickAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;
    if (getTotalNumInputChannels() != getTotalNumOutputChannels())
    {
        buffer.clear();
        return;
    }

    if (processed)
    {
        processed = false;
    }
}
