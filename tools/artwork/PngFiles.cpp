#include "PngFiles.h"

namespace artwork
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    if (! file.deleteFile())
        return false;

    juce::FileOutputStream out (file);

    if (! out.openedOk())
        return false;

    juce::PNGImageFormat png;
    return png.writeImageToStream (image, out) && out.getStatus().wasOk();
}

juce::Image halfSize (const juce::Image& image)
{
    juce::Image half (juce::Image::RGB, image.getWidth() / 2, image.getHeight() / 2, false);

    for (int y = 0; y < half.getHeight(); ++y)
    {
        for (int x = 0; x < half.getWidth(); ++x)
        {
            int r = 0, g = 0, b = 0;

            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                {
                    const auto c = image.getPixelAt (2 * x + dx, 2 * y + dy);
                    r += c.getRed();
                    g += c.getGreen();
                    b += c.getBlue();
                }

            half.setPixelAt (x, y, juce::Colour ((juce::uint8) ((r + 2) / 4), (juce::uint8) ((g + 2) / 4),
                                                 (juce::uint8) ((b + 2) / 4)));
        }
    }

    return half;
}
} // namespace artwork
