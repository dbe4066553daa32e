/*
 * Draws every row of the settings table at each display time through a fresh processor and window,
 * handing each frame and its file name to a callback. Program 0's values of the picture parameters
 * are read once and restored before each setting's moves, so each frame differs from program 0
 * only by its own moves. For each display time the clock is stepped frame by frame on the GL
 * thread into a scratch framebuffer, then animation is switched off so every frame of that time
 * shares one display time.
 */
#include "tests/editor/DisplayReferenceFrames.h"

#include "processor/ParameterIds.h"
#include "tests/editor/DisplayTestSupport.h"
#include "tests/support/DisplayFrameCapture.h"

#include <juce_opengl/juce_opengl.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

using namespace DisplayTestSupport;

namespace DisplayReferenceFrames
{
namespace
{
using Move = std::pair<const char*, float>;

// One row of the table; its name starts the file name.
struct Setting
{
    const char* name;
    // Plain values moved away from program 0; the other parameters keep program 0's values.
    std::vector<Move> moves;
};

// Program 0, then each setting the picture shows at its extremes, and one that masks nothing anywhere.
const Setting settings[] {
    { "program0", {} },
    { "decay0.1s", { { ParameterIds::decay, 0.1f } } },
    { "decay120s", { { ParameterIds::decay, 120.0f } } },
    { "lowCut0Hz", { { ParameterIds::lowCut, 0.0f } } },
    { "lowCut23000Hz", { { ParameterIds::lowCut, 23000.0f } } },
    { "highCut0Hz", { { ParameterIds::highCut, 0.0f } } },
    { "highCut23000Hz", { { ParameterIds::highCut, 23000.0f } } },
    { "lowDamp0", { { ParameterIds::lowDamp, 0.0f } } },
    { "lowDamp1", { { ParameterIds::lowDamp, 1.0f } } },
    { "highDamp0", { { ParameterIds::highDamp, 0.0f } } },
    { "highDamp1", { { ParameterIds::highDamp, 1.0f } } },
    { "spread0", { { ParameterIds::spread, 0.0f } } },
    { "spread1", { { ParameterIds::spread, 1.0f } } },
    { "delay0ms", { { ParameterIds::inputDelay, 0.0f } } },
    { "delay1000ms", { { ParameterIds::inputDelay, 1000.0f } } },
    { "nothingMasked",
      { { ParameterIds::decay, 120.0f },
        { ParameterIds::lowCut, 0.0f },
        { ParameterIds::highCut, 23000.0f },
        { ParameterIds::lowDamp, 0.0f },
        { ParameterIds::highDamp, 0.0f },
        { ParameterIds::inputDelay, 0.0f } } },
};

// The parameters the picture reads.
constexpr std::array<const char*, 7> pictureParameters { ParameterIds::decay,   ParameterIds::spread,
                                                         ParameterIds::lowCut,  ParameterIds::highCut,
                                                         ParameterIds::lowDamp, ParameterIds::highDamp,
                                                         ParameterIds::inputDelay };

// Display times reached by whole 50 ms frames of animation: the clock is moved by hand, so the time is exact.
constexpr std::array<int, 2> displaySeconds { 0, 10 };
// Manual clock step for each frame drawn while advancing the display time.
constexpr juce::uint32 frameGapMs = 50;

// Converts the plain value to the parameter's 0..1 range before setting it; the id must name a
// parameter of the processor.
void setPlain (TarnwickAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// The display writes an alpha of 1 everywhere, so an opaque first pixel shows a frame was actually
// drawn.
bool hasDrawn (const juce::Image& frame)
{
    return frame.isValid() && frame.getPixelAt (0, 0).getAlpha() == 255;
}
} // namespace

// Drops the alpha channel, which holds 1 everywhere, before frames are stored or compared.
juce::Image opaque (const juce::Image& frame)
{
    return frame.convertedToFormat (juce::Image::RGB);
}

juce::String render (int width, int height,
                     const std::function<void (const juce::String&, const juce::Image&)>& use)
{
    TarnwickAudioProcessor processor;
    setAnimation (processor, false);
    DisplayWindow window (processor, 64, 32, withManualClock());

    // Waits for a first drawn frame; if it never comes, the empty string tells callers nothing was
    // drawn.
    if (! runMessagesUntil ([&] { return hasDrawn (captureDisplayFrame (window.panel, 4, 4)); }))
        return {};

    auto* context = juce::OpenGLContext::getContextAttachedTo (window.panel);
    juce::String renderer;
    // Run synchronously, so the renderer text is filled in before it is used or returned.
    context->executeOnGLThread (
        [&] (juce::OpenGLContext&)
        {
            using namespace juce::gl;
            renderer << (const char*) glGetString (GL_RENDERER) << ", OpenGL " << (const char*) glGetString (GL_VERSION);
        },
        true);

    // Read right after construction, before any setting moves a value.
    std::vector<float> program0;
    for (const auto* id : pictureParameters)
        program0.push_back (processor.parameters.getRawParameterValue (id)->load());

    for (const auto seconds : displaySeconds)
    {
        // Animation on only while the clock moves, frame after frame in one go on the GL thread, where no other
        // frame can come between: the display time is the same sum of steps on every run.
        setAnimation (processor, true);
        context->executeOnGLThread (
            [&] (juce::OpenGLContext& active)
            {
                // A 4 × 4 target only so renderOpenGL has somewhere to draw while the time
                // advances; its pixels are never read.
                juce::OpenGLFrameBuffer frame;
                frame.initialise (active, 4, 4);
                frame.makeCurrentRenderingTarget();

                // The 25 ms margin, half a frame gap, ends the loop at a sum of steps just short
                // of the target, such as 9.99999 for 10, without drawing an extra frame.
                while (window.panel.getDisplayTime() < seconds - 0.025)
                {
                    manualClockNow += frameGapMs;
                    window.panel.renderOpenGL();
                }

                frame.releaseAsRenderingTarget();
            },
            true);
        setAnimation (processor, false);

        for (const auto& setting : settings)
        {
            for (size_t i = 0; i < pictureParameters.size(); ++i)
                setPlain (processor, pictureParameters[i], program0[i]);
            for (const auto& [id, value] : setting.moves)
                setPlain (processor, id, value);

            const auto frame = captureDisplayFrame (window.panel, width, height);
            // One undrawn frame ends the whole render with an empty string, even after earlier
            // frames reached the callback.
            if (! hasDrawn (frame))
                return {};
            // For example "decay0.1s-10s.png".
            use (juce::String (setting.name) + "-" + juce::String (seconds) + "s.png", frame);
        }
    }

    return renderer;
}
} // namespace DisplayReferenceFrames
