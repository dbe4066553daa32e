#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The picture's inputs taken from the parameters for one frame, in single precision as the shader uses them.
struct DisplayUniformValues
{
    juce::Point<float> decaySpread { 0.5f, 0.5f };
    juce::Point<float> filters { 0.0f, 0.2f };
    juce::Point<float> dampingLH { 0.0f, 0.0f };
    float delay = 0.0f;

    // Reads the seven parameters without allocating; one that the state lacks keeps its default above.
    static DisplayUniformValues fromParameters (const juce::AudioProcessorValueTreeState& parameters) noexcept;
};
