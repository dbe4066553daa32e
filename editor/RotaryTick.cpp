#include "editor/RotaryTick.h"

void RotaryTick::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                   float rotaryStartAngle, float rotaryEndAngle, juce::Slider&)
{
    const auto s = (float) juce::jmin (width, height);
    // The editor's sliders have no text box, so x and y are 0 and this is the slider's middle.
    const auto centreX = (float) (x + width) * 0.5f;
    const auto centreY = (float) (y + height) * 0.5f;
    const auto angle = (rotaryEndAngle - rotaryStartAngle) * sliderPos + rotaryStartAngle;

    // The pointer lies along the negative y axis of this frame, so angle 0 points straight up.
    const auto pointerFrame = juce::AffineTransform::rotation (angle).translated (centreX, centreY);

    // The heights are negative: each shape reaches from its y away from the centre, toward the tip. The rounded
    // corners of the pointer and its shadow follow from handing them over that way.
    const juce::Rectangle<float> shadow (-0.05f * s, -0.15f * s, 0.1f * s, -0.3f * s);
    const juce::Rectangle<float> pointer (-0.05f * s, -0.15f * s, 0.1f * s, -0.29f * s);
    const juce::Rectangle<float> bar (-0.025f * s, -0.14f * s, 0.05f * s, -0.31f * s);

    g.setColour (juce::Colours::black);

    // Offsets added after the rotation keep every shadow to the lower right; the passes overlap into a darker core.
    for (const auto offset : { 0.015f, 0.035f, 0.055f })
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.addTransform (pointerFrame.translated (offset * s, offset * s));
        g.setOpacity (0.12f);
        g.fillRoundedRectangle (shadow, 2.0f);
    }

    g.setColour (findColour (juce::Slider::thumbColourId));
    g.setOpacity (1.0f);
    g.addTransform (pointerFrame);
    g.fillRoundedRectangle (pointer, 2.0f);

    g.setColour (findColour (juce::Slider::trackColourId));
    g.fillRoundedRectangle (bar, 0.0f);
}
