#include "tests/editor/DisplayReferenceFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{
const juce::File referenceFolder { TARNWICK_DISPLAY_REFERENCE_FOLDER };

// The largest difference of any channel of any pixel, in steps of 1/255.
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData pixelsA (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pixelsB (b, juce::Image::BitmapData::readOnly);
    int largest = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = pixelsA.getPixelColour (x, y), q = pixelsB.getPixelColour (x, y);
            largest = std::max ({ largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                  std::abs (p.getBlue() - q.getBlue()) });
        }

    return largest;
}
} // namespace

// Frames recorded from the display before its shader was made faster, for each setting the picture shows at its
// extremes and at two display times: the picture must stay the same within the rounding of one 8-bit step.
TEST (DisplayReference, FramesEqualTheRecordedPicture)
{
    std::vector<std::pair<juce::String, juce::Image>> frames;

    const auto renderer = DisplayReferenceFrames::render (
        DisplayReferenceFrames::testWidth, DisplayReferenceFrames::testHeight,
        [&] (const juce::String& fileName, const juce::Image& frame)
        { frames.emplace_back (fileName, DisplayReferenceFrames::opaque (frame)); });

    ASSERT_TRUE (renderer.isNotEmpty()) << "the display drew no frame";

    const auto recordedOn = referenceFolder.getChildFile (DisplayReferenceFrames::rendererFileName).loadFileAsString();
    if (recordedOn.trim() != renderer)
        GTEST_SKIP() << "the frames were recorded on " << recordedOn.trim() << ", this is " << renderer;

    for (const auto& [fileName, frame] : frames)
    {
        SCOPED_TRACE (fileName);
        const auto recorded = juce::ImageFileFormat::loadFrom (referenceFolder.getChildFile (fileName));
        ASSERT_TRUE (recorded.isValid()) << "no recorded frame";
        ASSERT_EQ (recorded.getBounds(), frame.getBounds());
        EXPECT_LE (largestDifference (frame, recorded), 1);
    }

    EXPECT_EQ ((int) frames.size(), referenceFolder.getNumberOfChildFiles (juce::File::findFiles, "*.png"));
}
