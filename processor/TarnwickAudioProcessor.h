#pragma once

#include "processor/LockedString.h"
#include "processor/PresetList.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

class ReverbEngine;

// The plug-in as the host sees it: buses, the 21 parameters and their routing to the engine, block processing with
// the host tempo, the factory programs and the state element.
class TarnwickAudioProcessor : public juce::AudioProcessor,
                               public juce::AudioProcessorValueTreeState::Listener
{
public:
    TarnwickAudioProcessor();
    ~TarnwickAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;

    // The host always processes in single precision; the double forms keep the framework's behaviour.
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Routes a parameter change, in its plain value, to the engine.
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // The parameter's plain value, with its unit label; -1 (label untouched) for an unknown identifier.
    float getPlainValueAndLabel (const juce::String& parameterID, juce::String& label);
    // The parameter's plain value computed from its normalised value; -1 for an unknown identifier.
    float getParameterPlainValue (const juce::String& parameterID);
    // Flips the display animation and returns its new state.
    bool toggleAnimate();

    // The state element: host state, program file and factory preset share this shape.
    void writeStateToXml (juce::XmlElement& xml);
    void loadProgramFromXml (const juce::XmlElement* xml);

    // Editor height for a stored height of 0, and the editor's smallest and largest height (and smallest width).
    static constexpr int defaultEditorHeight = 512;
    static constexpr int minimumEditorHeight = 320;
    static constexpr int maximumEditorHeight = 1200;

    // Host tempo the echo was last sized against; written on the audio thread, read by the engine's setters.
    // Starts at the tempo assumed when the host gives none, so an echo sized in beats before playback is sensible.
    std::atomic<double> lastBpm { 120.0 };
    juce::String stateTypeName;
    std::unique_ptr<ReverbEngine> engine;
    std::unique_ptr<PresetList> presetList;
    juce::AudioProcessorValueTreeState parameters;

    // Shared with the editor, which reads them on the message thread while the host may apply programs or state
    // on another thread.
    std::atomic<bool> needsUiRefresh { false };
    std::atomic<bool> animateDisplay { true };

private:
    // Audio thread only: a block has run through the engine since bypass last reset it.
    bool processed = true;

public:
    std::atomic<int> uiHeight { 0 };
    std::atomic<int> currentProgram { 0 };
    LockedString programName;

private:
    void addFloatParameterWithLabel (const juce::String& parameterID, const juce::String& name,
                                     juce::NormalisableRange<float> range, float defaultValue,
                                     const juce::String& label);
    void addFloatParameter (const juce::String& parameterID, const juce::String& name,
                            juce::NormalisableRange<float> range, float defaultValue);
    void createParameters();

    double hostTempo() const;
    void resizeOpenEditor (int storedHeight);
    void setActiveEditorHeight (int height);

    // Audio thread only: the first processed block with beats on sizes the echo for the host, whatever lastBpm holds.
    bool hostTempoAdopted = false;

    // Hands the resize of an open editor over to the message thread when the state arrives on another thread.
    struct EditorResizer : public juce::AsyncUpdater
    {
        explicit EditorResizer (TarnwickAudioProcessor& p) : processor (p) {}
        void handleAsyncUpdate() override;

        TarnwickAudioProcessor& processor;
        std::atomic<int> height { defaultEditorHeight };
    };
    EditorResizer editorResizer { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarnwickAudioProcessor)
};
