/*
 * Runs the audio callbacks. prepareToPlay hands the sample rate to the engine, and processBlock
 * re-applies the beat echo length when the host tempo changes, then processes the block in place.
 * After processed blocks, the bypassed path resets the engine once.
 */
#include "engine/ReverbEngine.h"
#include "processor/ParameterIds.h"
#include "processor/TarnwickAudioProcessor.h"

#include <cmath>

namespace
{
constexpr double tempoWithoutHost = 120.0;
}

void TarnwickAudioProcessor::prepareToPlay (double sampleRate, int)
{
    engine->prepare (sampleRate);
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
    // Runs on the first block with beats on and on each tempo change, such as 120 to 90 BPM; while
    // beats are off no tempo is recorded, and switching them on is handled by parameterChanged.
    if ((tempo != lastBpm || ! hostTempoAdopted) && beatsOn > 0.5f)
    {
        lastBpm = tempo;
        hostTempoAdopted = true;
        engine->setEchoDelayBeats (double (parameters.getRawParameterValue (ParameterIds::echoDelayBeats)->load()));
    }

    // A channel layout mismatch or an empty buffer gives silence instead of processing.
    if (inputChannels != outputChannels || buffer.getNumChannels() < 1)
    {
        buffer.clear();
        return;
    }

    float* left = buffer.getWritePointer (0);
    // A one-channel buffer passes the same channel as left and right, in and out.
    float* right = buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : left;
    const float* inputs[] = { left, right };
    float* outputs[] = { left, right };
    engine->process (inputs, outputs, buffer.getNumSamples());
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
        engine->reset();
        processed = false;
    }
}
