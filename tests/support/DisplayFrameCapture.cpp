/*
 * Captures one frame of the editor's OpenGL display for tests. On the GL thread it renders the
 * panel into an offscreen frame buffer and reads the pixels back into a byte vector. Back on the
 * calling thread, imageFromGLRows turns those bottom-up RGBA rows into a top-down premultiplied
 * ARGB image.
 */
#include "tests/support/DisplayFrameCapture.h"

#include "editor/MainPanel.h"

#include <juce_opengl/juce_opengl.h>

#include <vector>

using namespace juce::gl;

namespace
{
// GL rows run bottom up, RGBA bytes; the image is top down, premultiplied ARGB.
juce::Image imageFromGLRows (const std::vector<juce::uint8>& rgba, int width, int height)
{
    // Left uncleared, since the loop below writes every pixel.
    juce::Image image (juce::Image::ARGB, width, height, false);
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
    {
        // Image row y takes GL row height - 1 - y. With height 4, row 0 reads GL row 3, starting 3
        // * width * 4 bytes in.
        const auto* source = rgba.data() + (size_t) ((height - 1 - y) * width * 4);

        for (int x = 0; x < width; ++x, source += 4)
        {
            auto* pixel = reinterpret_cast<juce::PixelARGB*> (bitmap.getPixelPointer (x, y));
            // The GL bytes come in the order R, G, B, A, while setARGB takes alpha first.
            pixel->setARGB (source[3], source[0], source[1], source[2]);
            pixel->premultiply();
        }
    }

    return image;
}
} // namespace

juce::Image captureDisplayFrame (MainPanel& panel, int width, int height)
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto* context = juce::OpenGLContext::getContextAttachedTo (panel);

    // A missing or detached context, or an empty size, gives an invalid image before any GL work
    // is queued.
    if (context == nullptr || ! context->isAttached() || width <= 0 || height <= 0)
        return {};

    std::vector<juce::uint8> rgba ((size_t) (width * height * 4));
    bool rendered = false;

    // The true argument blocks until the lambda has run, which is why it can capture rgba and
    // rendered by reference.
    context->executeOnGLThread (
        [&] (juce::OpenGLContext& active)
        {
            juce::OpenGLFrameBuffer frame;

            // If the frame buffer cannot be made, rendered stays false and the caller gets an
            // invalid image.
            if (! frame.initialise (active, width, height))
                return;

            frame.makeCurrentAndClear();
            glViewport (0, 0, width, height);
            panel.renderOpenGL();

            // Rows are packed with no padding, so each row is width * 4 bytes, as the offsets in
            // imageFromGLRows assume.
            glPixelStorei (GL_PACK_ALIGNMENT, 1);
            glReadPixels (0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            frame.releaseAsRenderingTarget();
            rendered = true;
        },
        true);

    return rendered ? imageFromGLRows (rgba, width, height) : juce::Image();
}
