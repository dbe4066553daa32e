/*
 * Shared helpers for processor tests. They read and write parameters by id through the processor's
 * parameter tree, take all normalised values in ParameterIds::inOrder order, and pass state
 * through binary blocks as a host would. HostRecorder logs which parameter indexes reach the host.
 */
#pragma once

#include "processor/ParameterIds.h"
#include "processor/TarnwickAudioProcessor.h"

#include <gtest/gtest.h>

#include <vector>

// Small helpers shared by the processor tests.
namespace ProcessorTestSupport
{
inline juce::RangedAudioParameter& parameterOf (TarnwickAudioProcessor& processor, const char* id)
{
    auto* parameter = processor.parameters.getParameter (id);
    // Names the missing id in a non-fatal failure.
    if (parameter == nullptr)
        ADD_FAILURE() << "no parameter " << id;
    return *parameter;
}

inline float normalised (TarnwickAudioProcessor& processor, const char* id)
{
    return parameterOf (processor, id).getValue();
}

inline float plain (TarnwickAudioProcessor& processor, const char* id)
{
    // Reads the raw value in plain units, unlike normalised, which returns 0..1.
    return processor.parameters.getRawParameterValue (id)->load();
}

inline void setPlain (TarnwickAudioProcessor& processor, const char* id, float value)
{
    auto& parameter = parameterOf (processor, id);
    // Converts plain units to 0..1 and notifies the host, so a HostRecorder sees the change.
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}

inline std::vector<float> allNormalised (TarnwickAudioProcessor& processor)
{
    std::vector<float> values;
    for (const auto* id : ParameterIds::inOrder)
        values.push_back (normalised (processor, id));
    return values;
}

inline juce::MemoryBlock stateOf (TarnwickAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

inline juce::MemoryBlock blockFor (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    // Wraps the XML in JUCE's binary state format, so setStateInformation reads it as a host-saved
    // block.
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

inline void restore (TarnwickAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), int (block.getSize()));
}

// Records every parameter change that reaches the host, by parameter index.
struct HostRecorder : public juce::AudioProcessorListener
{
    // Keeps only the index and ignores the value.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changed.push_back (index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<int> changed;
};
} // namespace ProcessorTestSupport
