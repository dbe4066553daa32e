/*
 * Computes the two meter images pixel by pixel: pixel decides whether a coordinate falls on the
 * frame, in a gap or in a segment and shades it, and makeImage fills an RGB image from it.
 * Segments count from the top, so each colour table starts with the top segment; the clipped image
 * has a red background and its own table.
 */
#include "MeterArt.h"

#include <array>
#include <cmath>

namespace artwork::meter
{
namespace
{
constexpr int segments = 22;
constexpr int segmentWidth = 16;
constexpr int segmentHeight = 7;
// Segments 7 rows tall and 8 apart leave one background row between them: 22 times 8 plus the top
// frame row gives the 177-pixel height.
constexpr int pitch = 8;

// Middle colours from the top segment down, green at the bottom; the clipped image's are shifted toward red.
constexpr std::array<juce::uint32, segments> normalColours {
    0xf30000, 0xf30000, 0xfe5319, 0xfe5319, 0xfe851b, 0xfe851b, 0xfec822, 0xfec822, 0xffff0f, 0xffff0f, 0xdff300,
    0xb1f300, 0xb1f300, 0x71f300, 0x71f300, 0x0ef300, 0x0ef300, 0x0ef300, 0x0ef300, 0x0ef300, 0x0ef300, 0x0ef300
};
constexpr std::array<juce::uint32, segments> clippedColours {
    0xf90000, 0xf90000, 0xfe2d0e, 0xfe2d0e, 0xfe480f, 0xfe480f, 0xfe6c12, 0xfe6c12, 0xff8a08, 0xff8a08, 0xee8400,
    0xd58400, 0xd58400, 0xb28400, 0xb28400, 0x7d8400, 0x7d8400, 0x7d8400, 0x7d8400, 0x7d8400, 0x7d8400, 0x7d8400
};

// Share of the way from the background to the middle colour, by distance from the segment's nearest edge.
double edgeShade (int distanceFromEdge)
{
    constexpr std::array<double, 3> shades { 0.47, 0.79, 0.955 };
    // Distances 0, 1 and 2 get 47%, 79% and 95.5% of the way; 3 and more get the full middle
    // colour.
    return distanceFromEdge < 3 ? shades[(size_t) distanceFromEdge] : 1.0;
}

juce::uint8 mix (int background, int middle, double share)
{
    // Rounds to nearest: from 0 toward 243 at share 0.47 gives 114.21, plus 0.5, floored to 114.
    return (juce::uint8) std::floor (background + share * (middle - background) + 0.5);
}
} // namespace

juce::Colour pixel (bool clipped, int x, int y)
{
    const auto background = clipped ? juce::Colour (0xffff0000) : juce::Colour (0xff000000);
    const auto column = x - 1;
    const auto segment = (y - 1) / pitch;
    const auto row = (y - 1) % pitch;

    // For y 8 the row is 7, a gap row; x 0 and x 17 fall on the side frame.
    if (x < 1 || y < 1 || column >= segmentWidth || segment >= segments || row >= segmentHeight)
        return background;

    // Row and column shades multiply, so a segment's corner pixel gets only about 0.22 of the way.
    const auto share = edgeShade (juce::jmin (row, segmentHeight - 1 - row))
                     * edgeShade (juce::jmin (column, segmentWidth - 1 - column));
    const auto middle = juce::Colour (0xff000000 | (clipped ? clippedColours : normalColours)[(size_t) segment]);

    return juce::Colour (mix (background.getRed(), middle.getRed(), share),
                         mix (background.getGreen(), middle.getGreen(), share),
                         mix (background.getBlue(), middle.getBlue(), share));
}

juce::Image makeImage (bool clipped)
{
    juce::Image image (juce::Image::RGB, width, height, false);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, pixel (clipped, x, y));

    return image;
}
} // namespace artwork::meter
