/*
 * Builds the overlay that turns the milliseconds scale into the beats scale. It marks each pixel
 * of the tick area where the two backgrounds differ. Then it copies the beats pixel into a
 * transparent image wherever a marked pixel lies within the 5-by-5 square around it.
 */
#include "BeatTicks.h"
#include "Layout.h"

#include <vector>

namespace artwork
{
juce::Image makeBeatTicks (const juce::Image& millisecondsBackground, const juce::Image& beatsBackground)
{
    const auto place = layout::beatTicks;
    const auto w = place.getWidth(), h = place.getHeight();
    constexpr int margin = 2;

    // The pixels are flattened row by row, with pixel (x, y) at index y * w + x.
    std::vector<bool> differs ((size_t) (w * h), false);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            differs[(size_t) (y * w + x)] = millisecondsBackground.getPixelAt (place.getX() + x, place.getY() + y)
                                         != beatsBackground.getPixelAt (place.getX() + x, place.getY() + y);

    // The image is cleared, so pixels that are not copied stay transparent.
    juce::Image ticks (juce::Image::ARGB, w, h, true);

    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            auto near = false;

            // Neighbours outside the area are skipped, and the search stops at the first hit. A
            // single differing pixel at (10, 10) copies the 25 pixels from x 8 to 12 and y 8 to
            // 12.
            for (int dy = -margin; dy <= margin && ! near; ++dy)
                for (int dx = -margin; dx <= margin && ! near; ++dx)
                    near = juce::isPositiveAndBelow (x + dx, w) && juce::isPositiveAndBelow (y + dy, h)
                        && differs[(size_t) ((y + dy) * w + x + dx)];

            if (near)
                ticks.setPixelAt (x, y, beatsBackground.getPixelAt (place.getX() + x, place.getY() + y));
        }
    }

    return ticks;
}
} // namespace artwork
