/*
 * Builds a preview of the editor face: a copy of the background gets a pointer on every knob and
 * the switch, button and meter images at their layout places. A wider canvas then shows the
 * echo-delay area again beside it, without and with the beat ticks. Images are looked up by file
 * name in the map from main, and at() throws for a missing name.
 */
#include "Preview.h"
#include "Layout.h"

namespace artwork
{
namespace
{
// The editor's rotary look: a dark pointer with a black bar and a soft shadow to the lower right.
void drawPointer (juce::Graphics& g, juce::Point<float> centre, float proportion)
{
    const auto s = (float) layout::knobSize;
    const auto angle = layout::arcStart + (layout::arcEnd - layout::arcStart) * proportion;
    // Shapes are given pointing up from the origin in units of the 140-pixel knob size; this frame
    // turns them to the value's angle and moves them to the centre.
    const auto frame = juce::AffineTransform::rotation (angle).translated (centre);

    for (const auto k : { 0.015f, 0.035f, 0.055f })
    {
        g.saveState();
        // The offset is added after the rotation, so the three shadow copies, 2.1, 4.9 and 7.7
        // pixels out, always fall to the lower right.
        g.addTransform (frame.translated (k * s, k * s));
        g.setColour (juce::Colours::black.withAlpha (0.12f));
        g.fillRoundedRectangle ({ -0.05f * s, -0.45f * s, 0.1f * s, 0.3f * s }, 2.0f);
        g.restoreState();
    }

    g.saveState();
    g.addTransform (frame);
    g.setColour (juce::Colour (0xff404040));
    g.fillRoundedRectangle ({ -0.05f * s, -0.44f * s, 0.1f * s, 0.29f * s }, 2.0f);
    g.setColour (juce::Colours::black);
    g.fillRect (juce::Rectangle<float> (-0.025f * s, -0.45f * s, 0.05f * s, 0.31f * s));
    g.restoreState();
}

void drawButton (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> place)
{
    g.drawImage (image, place.toFloat(), juce::RectanglePlacement::centred);
}
} // namespace

juce::Image renderPreview (const std::map<juce::String, juce::Image>& images)
{
    auto preview = images.at ("Tarnwick.png").createCopy();
    juce::Graphics g (preview);

    float proportion = 0.1f;

    for (const auto& knob : layout::knobs)
    {
        drawPointer (g, layout::centreOf (knob), proportion);
        // Positions step by 0.23 and wrap: 0.1, 0.33, 0.56, 0.79, 0.02 and so on.
        proportion = std::fmod (proportion + 0.23f, 1.0f);
    }

    drawButton (g, images.at ("CrossFeed_On.png"), layout::echoBounce);
    drawButton (g, images.at ("LR_Cross_Off.png"), layout::lrCross);
    drawButton (g, images.at ("LR_Cross_On.png"), layout::mono);
    drawButton (g, images.at ("Dry_On.png"), layout::dryToggle);
    drawButton (g, images.at ("MenuOff.png"), layout::menuButton);
    drawButton (g, images.at ("PresetUp_Off.png"), layout::presetUp);
    drawButton (g, images.at ("PresetDown_On.png"), layout::presetDown);
    drawButton (g, images.at ("BPM_Off.png"), layout::beats);

    const auto& meter = images.at ("Meter.png");
    const auto& clipped = images.at ("Meter_Clipped.png");
    // Only the lower 130 of the left meter's 170 rows are drawn, at their own place; the right
    // meter shows the clipped image whole.
    g.drawImage (meter, layout::leftMeter.getX(), layout::leftMeter.getY() + 40, 16, 130, 0, 40, 16, 130);
    g.drawImage (clipped, layout::rightMeter.getX(), layout::rightMeter.getY(), 16, 170, 0, 0, 16, 170);

    // Beats on, for a second look at the echo knob, beside the face.
    juce::Image both (juce::Image::RGB, preview.getWidth() + 180, preview.getHeight(), true);
    juce::Graphics b (both);
    b.drawImageAt (preview, 0, 0);
    const auto ticks = layout::beatTicks;
    // Both crops come from the finished preview, at y 10 and 170; only the lower one gets the beat
    // ticks over it.
    b.drawImageAt (preview.getClippedImage (ticks), layout::width + 10, 10);
    b.drawImageAt (preview.getClippedImage (ticks), layout::width + 10, 170);
    b.drawImageAt (images.at ("Beat_Ticks.png"), layout::width + 10, 170);
    return both;
}
} // namespace artwork
