/*
 * Draws the knob parts of the background: a shaded aluminium cap, a scale of ticks around the
 * rotary arc and engraved labels. capImage computes the cap once, pixel by pixel, from capSample,
 * which returns either the face colour from faceBrightness or a soft drop shadow. drawKnob and
 * drawBeatScale stamp that cached image at a knob's centre, then stroke ticks and text placed with
 * onArc and drawText, at angles between layout::arcStart and layout::arcEnd.
 */
#include "KnobFace.h"
#include "Engraving.h"
#include "Palette.h"

#include <cmath>

namespace artwork
{
namespace
{
constexpr float faceRadius = 62.0f; // the pointer's tip reaches 63 pixels from the centre
constexpr float rimInner = 57.5f;
constexpr float hubRadius = 18.0f;  // the pointer starts 21 pixels from the centre
constexpr float tickInner = 65.0f;
constexpr float majorTickOuter = 71.0f;
constexpr float minorTickOuter = 68.5f;

// The image is wider than the 124-pixel face so the drop shadow fits: it fades out 67 pixels from
// a point about 4.7 from the centre, inside the 80-pixel half width.
constexpr int capImageSize = 160;
constexpr int supersampling = 4;

struct Rgba
{
    float r = 0, g = 0, b = 0, a = 0;
};

float clamp01 (float v) { return juce::jlimit (0.0f, 1.0f, v); }

// Brightness of the face at a point relative to the centre, light falling from the upper left.
float faceBrightness (float x, float y, float d, const std::vector<float>& spinNoise)
{
    const auto angle = std::atan2 (y, x);
    const juce::Point<float> toLight { -0.58f, -0.81f };

    if (d >= rimInner + 1.0f)
    {
        // Knurled rim sloping down and out.
        const auto facing = (x / d) * toLight.x + (y / d) * toLight.y;
        // facing is the cosine between the outward direction and the light, so the rim runs from
        // about 0.82 at the upper left to 0.34 at the lower right; the sine adds 90 ridges per
        // turn.
        const auto knurl = 0.05f * std::sin (angle * 90.0f);
        return 0.58f + 0.24f * facing + knurl;
    }

    if (d >= rimInner)
        return 0.32f; // the groove between face and rim

    if (d >= hubRadius && d < hubRadius + 1.5f)
        return 0.42f; // the groove around the hub

    // Spun aluminium: a bow-tie reflection across the circular grain, a little darker toward the bottom.
    const auto sheen = 0.09f * std::cos (2.0f * (angle + juce::MathConstants<float>::pi * 0.25f));
    // The grain depends only on distance, one noise entry per sixth of a pixel, so it forms rings;
    // the index is clamped to the table. The sheen peaks at the upper right and lower left.
    const auto grain = spinNoise[(size_t) juce::jlimit (0, (int) spinNoise.size() - 1, (int) (d * 6.0f))];
    auto brightness = 0.80f + sheen + grain - 0.07f * (y / faceRadius);

    if (d < hubRadius)
        brightness += 0.05f * (x * toLight.x + y * toLight.y) / hubRadius - 0.03f;

    return brightness;
}

Rgba capSample (float x, float y, const std::vector<float>& spinNoise)
{
    const auto d = std::sqrt (x * x + y * y);

    if (d < faceRadius)
    {
        // Dividing by 0.85 makes a brightness of 0.85 give knobFace's own colour.
        const auto b = clamp01 (faceBrightness (x, y, juce::jmax (d, 0.001f), spinNoise));
        return { b * palette::knobFace.getFloatRed() / 0.85f, b * palette::knobFace.getFloatGreen() / 0.85f,
                 b * palette::knobFace.getFloatBlue() / 0.85f, 1.0f };
    }

    // Soft shadow cast toward the lower right.
    const auto sx = x - 2.5f, sy = y - 4.0f;
    const auto ds = std::sqrt (sx * sx + sy * sy);
    // Outside the face, a black circle offset 2.5 right and 4 down fades linearly over 9 pixels:
    // alpha 0.65 up to 58 pixels from its centre, 0.325 at 62.5 and none from 67.
    const auto shade = 0.65f * clamp01 ((faceRadius + 5.0f - ds) / 9.0f);
    return { 0.0f, 0.0f, 0.0f, shade };
}

// The face is the same on every knob, so it is rendered once, supersampled for smooth edges.
const juce::Image& capImage()
{
    // The static local is built on the first call only; the fixed seed makes the noise, and so the
    // image, the same on every run.
    static const juce::Image image = [] {
        juce::Random random (20240415);
        std::vector<float> spinNoise (512);
        auto smoothed = 0.0f;

        for (auto& n : spinNoise)
        {
            // Each entry keeps 0.55 of the previous one and adds a random step of at most 0.0225
            // either way, so neighbouring radii vary smoothly.
            smoothed = smoothed * 0.55f + (random.nextFloat() - 0.5f) * 0.045f;
            n = smoothed;
        }

        juce::Image result (juce::Image::ARGB, capImageSize, capImageSize, true);
        const auto centre = (float) capImageSize * 0.5f;

        for (int py = 0; py < capImageSize; ++py)
        {
            for (int px = 0; px < capImageSize; ++px)
            {
                Rgba sum;

                for (int sy = 0; sy < supersampling; ++sy)
                {
                    for (int sx = 0; sx < supersampling; ++sx)
                    {
                        const auto x = (float) px + ((float) sx + 0.5f) / supersampling - centre;
                        const auto y = (float) py + ((float) sy + 0.5f) / supersampling - centre;
                        const auto s = capSample (x, y, spinNoise);
                        // Colours are summed weighted by alpha and later divided by the summed
                        // alpha, so transparent shadow samples at the edge don't darken the face;
                        // alpha is the plain average of the 16 samples.
                        sum.r += s.r * s.a;
                        sum.g += s.g * s.a;
                        sum.b += s.b * s.a;
                        sum.a += s.a;
                    }
                }

                const auto n = (float) (supersampling * supersampling);

                // A pixel whose samples all have alpha 0 stays as the cleared, transparent one.
                if (sum.a > 0.0f)
                    result.setPixelAt (px, py, juce::Colour::fromFloatRGBA (sum.r / sum.a, sum.g / sum.a, sum.b / sum.a,
                                                                            sum.a / n));
            }
        }

        return result;
    }();

    return image;
}

void drawTicks (juce::Graphics& g, juce::Point<float> centre, int count, int majorEvery)
{
    for (int i = 0; i < count; ++i)
    {
        // Ticks are spread evenly from arcStart to arcEnd inclusive, so count must be above one;
        // 21 ticks with majorEvery 2 give 11 major and 10 minor, 14.5 degrees apart.
        const auto angle = layout::arcStart + (layout::arcEnd - layout::arcStart) * (float) i / (float) (count - 1);
        const auto major = i % majorEvery == 0;
        juce::Path tick;
        tick.startNewSubPath (onArc (centre, tickInner, angle));
        tick.lineTo (onArc (centre, major ? majorTickOuter : minorTickOuter, angle));
        g.setColour (palette::scaleTick.withAlpha (major ? 1.0f : 0.7f));
        g.strokePath (tick, juce::PathStrokeType (major ? 1.7f : 1.1f, juce::PathStrokeType::curved,
                                                  juce::PathStrokeType::rounded));
    }
}

void drawEndLabels (juce::Graphics& g, const Typefaces& type, juce::Point<float> centre, const char* minLabel,
                    const char* maxLabel)
{
    // Beside the ends of the arc rather than below them, so the scale stays inside the knob's own square.
    const auto font = type.labelFont (7.5f, 0.03f);
    drawText (g, font, juce::String::fromUTF8 (minLabel), centre + juce::Point<float> (-46.0f, 52.0f), Align::right,
              palette::scaleText);
    drawText (g, font, juce::String::fromUTF8 (maxLabel), centre + juce::Point<float> (46.0f, 52.0f), Align::left,
              palette::scaleText);
}
void drawCaption (juce::Graphics& g, const Typefaces& type, const layout::Knob& knob)
{
    drawText (g, type.labelFont (9.5f, 0.12f), knob.caption, layout::centreOf (knob) + juce::Point<float> (0.0f, 78.0f),
              Align::centre, palette::engraving);
}
} // namespace

juce::Point<float> onArc (juce::Point<float> centre, float radius, float angle)
{
    // Screen y grows downward, so sin and minus cos make angle 0 point up and larger angles turn
    // clockwise: angle π/2 at radius 10 gives the centre plus (10, 0).
    return centre + juce::Point<float> (radius * std::sin (angle), -radius * std::cos (angle));
}

void drawKnob (juce::Graphics& g, const Typefaces& type, const layout::Knob& knob)
{
    const auto centre = layout::centreOf (knob);
    const auto half = capImageSize / 2;
    g.drawImageAt (capImage(), (int) centre.x - half, (int) centre.y - half);

    drawTicks (g, centre, 21, 2);
    drawEndLabels (g, type, centre, knob.minLabel, knob.maxLabel);

    if (knob.topLabel != nullptr)
        drawText (g, type.labelFont (7.5f), knob.topLabel, centre + juce::Point<float> (0.0f, -78.0f), Align::centre,
                  palette::scaleText);

    drawCaption (g, type, knob);
}

void drawBeatScale (juce::Graphics& g, const Typefaces& type, const layout::Knob& knob)
{
    const auto centre = layout::centreOf (knob);
    const auto half = capImageSize / 2;
    g.drawImageAt (capImage(), (int) centre.x - half, (int) centre.y - half);

    // The knob stops at 31 beat lengths, one per thirtieth of its travel: 3/32 up to 3/4 of a beat, then whole
    // beats from 1 to 15, and 16 at the end.
    struct Mark
    {
        int step;
        const char* text;
    };
    static const Mark labelled[] { { 10, "1/4" }, { 13, "1/2" }, { 15, "1" }, { 16, "2" }, { 18, "4" }, { 22, "8" } };

    const auto font = type.labelFont (7.0f, 0.02f);
    const auto capHeight = 7.0f;

    for (int step = 0; step <= 30; ++step)
    {
        // Thirty intervals over the 290-degree arc make one step about 9.7 degrees.
        const auto angle = layout::arcStart + (layout::arcEnd - layout::arcStart) * (float) step / 30.0f;
        auto major = step == 0 || step == 30;

        for (const auto& mark : labelled)
            major = major || mark.step == step;

        juce::Path tick;
        tick.startNewSubPath (onArc (centre, tickInner, angle));
        tick.lineTo (onArc (centre, major ? majorTickOuter : minorTickOuter, angle));
        g.setColour (major ? palette::accent : palette::accent.withAlpha (0.6f));
        g.strokePath (tick, juce::PathStrokeType (major ? 1.7f : 1.1f, juce::PathStrokeType::curved,
                                                  juce::PathStrokeType::rounded));
    }

    for (const auto& mark : labelled)
    {
        // Each label sits just outside the ticks, its box touching a circle around the knob.
        const auto angle = layout::arcStart + (layout::arcEnd - layout::arcStart) * (float) mark.step / 30.0f;
        const juce::Point<float> direction { std::sin (angle), -std::cos (angle) };
        // halfExtent is half the label box measured along the direction, so the box's nearest edge
        // touches radius 73: at 12 o'clock the label's centre is 76.5 out, at 3 o'clock half its
        // width beyond 73.
        const auto halfExtent = std::abs (direction.x) * textWidth (font, mark.text) * 0.5f
                              + std::abs (direction.y) * capHeight * 0.5f;
        drawText (g, font, mark.text, centre + direction * (73.0f + halfExtent), Align::centre, palette::accent);
    }

    const auto endFont = type.labelFont (7.5f, 0.03f);
    // The same fixed end texts at the same places as drawEndLabels, but in the accent colour.
    drawText (g, endFont, "3/32", centre + juce::Point<float> (-46.0f, 52.0f), Align::right, palette::accent);
    drawText (g, endFont, "16", centre + juce::Point<float> (46.0f, 52.0f), Align::left, palette::accent);
    drawCaption (g, type, knob);
}
} // namespace artwork
