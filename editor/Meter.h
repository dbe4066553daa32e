#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TarnwickAudioProcessor;

// One output channel's level as a column of lit segments growing from the bottom. Each paint takes the channel's
// held peak from the engine and leaves a third of it there; the shown level then falls by 8 % per paint. The meter
// turns red while the shown level is at full scale, and for five paints after the engine flagged a clip.
class Meter : public juce::Component,
              public juce::Timer
{
public:
    // channel: 0 for the left output, 1 for the right.
    Meter (TarnwickAudioProcessor& processor, int channel);
    ~Meter() override;

    void paint (juce::Graphics& g) override;
    // Takes the channel's clip flag and asks for a paint.
    void timerCallback() override;

    // The level held for the next paint, on a scale where 1 is full scale.
    float getHeldLevel() const noexcept { return heldLevel; }

private:
    TarnwickAudioProcessor& processor;
    int channel;
    float heldLevel = 0.0f;
    juce::Image meterImage;
    juce::Image clippedImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Meter)
};
