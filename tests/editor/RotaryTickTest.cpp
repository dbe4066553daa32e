#include "editor/RotaryTick.h"
#include "tests/editor/LookImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace LookImages;

namespace
{
constexpr float startAngle = 3.7524579f;
constexpr float endAngle = 8.813912f;
const juce::Colour background (0xffffffff);
const juce::Colour thumbColour (0xff404040);
const juce::Colour trackColour (0xff000000);

// A shape of the pointer in its own frame (pointing up along negative y), as fractions of the smaller side.
struct Shape
{
    float x, y, width, height; // height negative: from y away from the centre
    float rounding;            // corner size in pixels, which narrows the shape near its ends
};

constexpr Shape shadowShape { -0.05f, -0.15f, 0.1f, -0.3f, 2.0f };
constexpr Shape pointerShape { -0.05f, -0.15f, 0.1f, -0.29f, 2.0f };
constexpr Shape barShape { -0.025f, -0.14f, 0.05f, -0.31f, 0.0f };
constexpr float shadowOffsets[] { 0.015f, 0.035f, 0.055f };

enum class Cover
{
    inside,
    outside,
    unsure
};

// Where the pointer stands: its centre, the smaller side and the angle clockwise from 12 o'clock.
struct Pose
{
    float centreX, centreY, side, angle;

    // Whether the pixel at (px, py) lies wholly inside the shape, wholly outside it, or on its antialiased or
    // rounded edge. `offset` moves the shape right and down after the rotation, as the shadows are.
    Cover cover (const Shape& shape, int px, int py, float offset = 0.0f) const
    {
        // Back into the pointer's frame: undo the move, then the rotation.
        const auto dx = (float) px + 0.5f - (centreX + offset * side);
        const auto dy = (float) py + 0.5f - (centreY + offset * side);
        const auto x = dx * std::cos (angle) + dy * std::sin (angle);
        const auto y = -dx * std::sin (angle) + dy * std::cos (angle);

        const auto left = shape.x * side, right = (shape.x + shape.width) * side;
        const auto base = shape.y * side, tip = (shape.y + shape.height) * side;
        constexpr float pixelReach = 0.75f; // a pixel reaches this far from its centre in any direction

        if (x < left - pixelReach || x > right + pixelReach || y > base + pixelReach || y < tip - pixelReach)
            return Cover::outside;

        // The corners curve in over about 7 px from each end; further in they cut at most 0.3 of their size.
        const auto fromEnd = std::min (base - y, y - tip);
        const auto sideMargin = pixelReach + shape.rounding * (fromEnd >= 7.0f ? 0.3f : 1.0f);
        if (x > left + sideMargin && x < right - sideMargin && y < base - pixelReach && y > tip + pixelReach)
            return Cover::inside;

        return Cover::unsure;
    }

    // The expected colour of a pixel, or nothing where an edge passes through it.
    std::optional<juce::Colour> expectedAt (int px, int py) const
    {
        if (const auto bar = cover (barShape, px, py); bar != Cover::outside)
            return bar == Cover::inside ? std::optional<juce::Colour> (trackColour) : std::nullopt;

        if (const auto pointer = cover (pointerShape, px, py); pointer != Cover::outside)
            return pointer == Cover::inside ? std::optional<juce::Colour> (thumbColour) : std::nullopt;

        auto colour = background;
        for (const auto offset : shadowOffsets)
        {
            const auto shadow = cover (shadowShape, px, py, offset);
            if (shadow == Cover::unsure)
                return std::nullopt;
            if (shadow == Cover::inside)
                colour = over (colour, juce::Colours::black.withAlpha (0.12f));
        }
        return colour;
    }
};

struct Comparison
{
    int checked = 0, barPixels = 0, pointerPixels = 0, shadowPixels[4] {}, mismatches = 0;
    juce::String firstMismatch;
};

// Compares every pixel whose colour the pose settles, and counts what each region contributed.
Comparison compare (const juce::Image& image, const Pose& pose)
{
    Comparison result;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto expected = pose.expectedAt (x, y);
            if (! expected.has_value())
                continue;

            ++result.checked;
            if (*expected == trackColour)
                ++result.barPixels;
            else if (*expected == thumbColour)
                ++result.pointerPixels;
            else
            {
                int passes = 0;
                for (const auto offset : shadowOffsets)
                    passes += pose.cover (shadowShape, x, y, offset) == Cover::inside ? 1 : 0;
                ++result.shadowPixels[passes];
            }

            const auto actual = image.getPixelAt (x, y);
            if (distance (actual, *expected) > 3 && result.mismatches++ == 0)
                result.firstMismatch << "(" << x << ", " << y << ") is " << actual.toDisplayString (true)
                                     << ", expected " << expected->toDisplayString (true);
        }

    return result;
}

struct LookFixture
{
    LookFixture()
    {
        look.setColour (juce::Slider::thumbColourId, thumbColour);
        look.setColour (juce::Slider::trackColourId, trackColour);
    }

    RotaryTick look;
};

// A rotary slider set up as the editor's, with colours of its own that the look must not use.
struct EditorSlider : LookFixture
{
    EditorSlider (int width, int height)
    {
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider.setRotaryParameters (startAngle, endAngle, true);
        slider.setRange (0.0, 1.0);
        slider.setColour (juce::Slider::thumbColourId, juce::Colours::red);
        slider.setColour (juce::Slider::trackColourId, juce::Colours::blue);
        slider.setLookAndFeel (&look);
        slider.setSize (width, height);
        slider.setVisible (true);
    }

    ~EditorSlider() { slider.setLookAndFeel (nullptr); }

    juce::Image paintAt (double value)
    {
        slider.setValue (value, juce::dontSendNotification);
        return paintedOver (slider, background);
    }

    juce::Slider slider;
};

void expectMatches (const juce::Image& image, const Pose& pose)
{
    const auto result = compare (image, pose);
    EXPECT_EQ (result.mismatches, 0) << result.firstMismatch;

    // Every part of the drawing was compared, not only the untouched background.
    EXPECT_GE (result.barPixels, 50);
    EXPECT_GE (result.pointerPixels, 5);
    EXPECT_GE (result.shadowPixels[1] + result.shadowPixels[2] + result.shadowPixels[3], 20);
}
} // namespace

TEST (RotaryTick, DrawsPointerBarAndShadowsAtTheValuesAngle)
{
    const struct
    {
        double value;
        float angle;
    } cases[] {
        { 0.0, startAngle },                                             // down and to the left
        { 0.5, juce::MathConstants<float>::twoPi },                      // straight up
        { 1.0, endAngle },                                               // down and to the right
        { 0.3, startAngle + 0.3f * (endAngle - startAngle) },
    };

    EditorSlider editor (140, 140);

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("value " + juce::String (c.value));
        expectMatches (editor.paintAt (c.value), { 70.0f, 70.0f, 140.0f, c.angle });
    }
}

TEST (RotaryTick, PointingUpTheBarOutreachesThePointerAndTheShadowsStackToTheLowerRight)
{
    EditorSlider editor (140, 140);
    const auto image = editor.paintAt (0.5);
    const auto shadow = [] (int passes)
    {
        auto colour = background;
        for (int i = 0; i < passes; ++i)
            colour = over (colour, juce::Colours::black.withAlpha (0.12f));
        return colour;
    };

    // The bar reaches 63 px above the centre, the pointer's tip only 61.6.
    EXPECT_EQ (image.getPixelAt (70, 7), trackColour);
    EXPECT_EQ (image.getPixelAt (64, 7), background);
    EXPECT_EQ (image.getPixelAt (70, 30), trackColour);
    EXPECT_EQ (image.getPixelAt (65, 30), thumbColour);

    // Right of the pointer, 35 px above the centre: the shadows moved by 2.1, 4.9 and 7.7 px end in turn.
    EXPECT_LE (distance (image.getPixelAt (77, 35), shadow (3)), 3);
    EXPECT_LE (distance (image.getPixelAt (80, 35), shadow (2)), 3);
    EXPECT_LE (distance (image.getPixelAt (83, 35), shadow (1)), 3);
    EXPECT_EQ (image.getPixelAt (86, 35), background);

    // Nothing on the other side of the pointer, nor below the centre.
    EXPECT_EQ (image.getPixelAt (60, 35), background);
    EXPECT_EQ (image.getPixelAt (70, 80), background);
}

TEST (RotaryTick, NonSquareAreaTurnsAboutHalfTheFarEdgesWithTheSmallerSide)
{
    const auto angle = startAngle + 0.7f * (endAngle - startAngle);

    {
        SCOPED_TRACE ("wide slider");
        EditorSlider editor (200, 100);
        expectMatches (editor.paintAt (0.7), { 100.0f, 50.0f, 100.0f, angle });
    }
    {
        SCOPED_TRACE ("drawing area away from the origin");
        LookFixture fixture;
        juce::Slider slider;
        auto image = filledImage (240, 240, background);
        juce::Graphics g (image);
        fixture.look.drawRotarySlider (g, 40, 20, 120, 180, 0.7f, startAngle, endAngle, slider);
        expectMatches (image, { 80.0f, 100.0f, 120.0f, angle });
    }
}
