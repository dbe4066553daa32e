#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cmath>

namespace
{
// The meter images as their description gives them: 18 by 177 pixels; a one-pixel frame in the background colour;
// 22 segments, segment j on rows 8j + 1 to 8j + 7 and columns 1 to 16, background between them; each segment at its
// middle colour, its three outermost rows and columns on each side at 0.47, 0.79 and 0.955 of the way from the
// background colour to it (the row and column shares multiply).
struct MeterLook
{
    const char* resource;
    juce::uint32 background;
    std::array<juce::uint32, 9> bandColours; // for the bands of segments below
};

// Segments 0-1, 2-3, 4-5, 6-7, 8-9, 10, 11-12, 13-14, 15-21.
int bandOf (int segment)
{
    constexpr std::array<int, 22> bands { 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6, 7, 7, 8, 8, 8, 8, 8, 8, 8 };
    return bands[(size_t) segment];
}

double share (int distanceFromEdge)
{
    switch (distanceFromEdge)
    {
        case 0: return 0.47;
        case 1: return 0.79;
        case 2: return 0.955;
        default: return 1.0;
    }
}

int channel (juce::uint32 colour, int shift)
{
    return (int) ((colour >> shift) & 0xff);
}

juce::uint32 expectedPixel (const MeterLook& look, int x, int y)
{
    const auto inFrame = x >= 1 && x <= 16 && y >= 1 && y <= 175;
    const auto segment = (y - 1) / 8;
    const auto row = (y - 1) - 8 * segment;

    if (! inFrame || row == 7)
        return look.background;

    const auto column = x - 1;
    const auto s = share (std::min (row, 6 - row)) * share (std::min (column, 15 - column));
    const auto middle = look.bandColours[(size_t) bandOf (segment)];
    juce::uint32 pixel = 0xff000000;

    for (const auto shift : { 16, 8, 0 })
    {
        const auto from = channel (look.background, shift), to = channel (middle, shift);
        pixel |= (juce::uint32) std::lround (std::floor (from + s * (to - from) + 0.5)) << shift;
    }

    return pixel;
}

const MeterLook looks[] {
    { "Meter_png", 0xff000000,
      { 0xf30000, 0xfe5319, 0xfe851b, 0xfec822, 0xffff0f, 0xdff300, 0xb1f300, 0x71f300, 0x0ef300 } },
    { "Meter_Clipped_png", 0xffff0000,
      { 0xf90000, 0xfe2d0e, 0xfe480f, 0xfe6c12, 0xff8a08, 0xee8400, 0xd58400, 0xb28400, 0x7d8400 } },
};
} // namespace

TEST (MeterImages, MatchTheirDescriptionPixelForPixel)
{
    for (const auto& look : looks)
    {
        SCOPED_TRACE (look.resource);
        int size = 0;
        const auto* data = BinaryData::getNamedResource (look.resource, size);
        const auto image = juce::ImageCache::getFromMemory (data, size);
        ASSERT_EQ (image.getWidth(), 18);
        ASSERT_EQ (image.getHeight(), 177);

        int mismatches = 0;

        for (int y = 0; y < image.getHeight(); ++y)
        {
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto actual = image.getPixelAt (x, y).getARGB();
                const auto expected = expectedPixel (look, x, y);

                if (actual != expected && ++mismatches <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << actual << ", expected "
                                  << expected;
            }
        }

        EXPECT_EQ (mismatches, 0);
    }
}

TEST (MeterImages, SegmentsShadeFromTheirMiddleTowardTheFrame)
{
    // Spot values stated outright: the normal image's bottom segment (21, rows 169 to 175) has its middle colour in
    // its middle row and 0.47 of it on its top row; segment 0's middle is f30000; the clipped frame is pure red.
    int size = 0;
    const auto* data = BinaryData::getNamedResource ("Meter_png", size);
    const auto meter = juce::ImageCache::getFromMemory (data, size);
    EXPECT_EQ (meter.getPixelAt (8, 172).getARGB(), 0xff0ef300u);
    EXPECT_EQ (meter.getPixelAt (8, 169).getARGB(), 0xff077200u); // 0.47 x (14, 243, 0), rounded
    EXPECT_EQ (meter.getPixelAt (8, 4).getARGB(), 0xfff30000u);
    EXPECT_EQ (meter.getPixelAt (8, 8).getARGB(), 0xff000000u); // the row between segments 0 and 1

    data = BinaryData::getNamedResource ("Meter_Clipped_png", size);
    const auto clipped = juce::ImageCache::getFromMemory (data, size);
    EXPECT_EQ (clipped.getPixelAt (0, 0).getARGB(), 0xffff0000u);
    EXPECT_EQ (clipped.getPixelAt (8, 172).getARGB(), 0xff7d8400u);
}
