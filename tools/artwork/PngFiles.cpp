/*
 * Deletes any old file first, since a JUCE FileOutputStream writes after existing content, then
 * reports whether both the encoding and the stream succeeded.
 */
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
} // namespace artwork
