#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class EditorBase;
class TarnwickAudioProcessor;

// The plug-in window. It draws nothing itself: it shows the editor body, laid out in the background's pixel grid,
// scaled as a whole to the window's width, keeps the background's aspect ratio and remembers its height in the
// processor, so that the size travels with the host's project and with program files.
class TarnwickAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit TarnwickAudioProcessorEditor (TarnwickAudioProcessor& processor);
    ~TarnwickAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Sizes the window for a height, brought within the limits. The width is the height at the fixed aspect
    // ratio rounded to the nearest pixel: every height then comes back exactly as it was asked for, and every
    // size that the constrainer or a host's size negotiation fits to the ratio is already one of these.
    void setSizeForHeight (int height);

    std::unique_ptr<EditorBase> body;
    // Background width over height; gives the window's width for a height.
    float aspectRatio = 0.0f;
    TarnwickAudioProcessor& processor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarnwickAudioProcessorEditor)
};
