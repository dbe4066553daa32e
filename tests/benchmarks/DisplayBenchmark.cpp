// Cost of one display frame at the editor's full size on this machine's OpenGL (Mesa's software renderer under
// Xvfb here), rendered to an offscreen frame buffer and waited for.

#include "tests/benchmarks/BenchmarkSupport.h"
#include "tests/editor/DisplayTestSupport.h"

#include <benchmark/benchmark.h>
#include <juce_opengl/juce_opengl.h>

#include <algorithm>
#include <vector>

using namespace DisplayTestSupport;

namespace
{
void displayFrame (benchmark::State& state)
{
    const auto width = (int) state.range (0), height = (int) state.range (1);

    TarnwickAudioProcessor processor;
    setAnimation (processor, false);
    DisplayWindow window (processor, 64, 32, withManualClock());
    auto& panel = window.panel;

    auto* context = juce::OpenGLContext::getContextAttachedTo (panel);

    if (context == nullptr)
    {
        state.SkipWithError ("no OpenGL context");
        return;
    }

    // The whole measured loop runs on the GL thread; the renderer works asynchronously, so each frame is finished.
    context->executeOnGLThread (
        [&] (juce::OpenGLContext& active)
        {
            juce::OpenGLFrameBuffer frame;

            if (! frame.initialise (active, width, height))
            {
                state.SkipWithError ("no frame buffer");
                return;
            }

            frame.makeCurrentAndClear();
            juce::gl::glViewport (0, 0, width, height);

            for (auto _ : state)
            {
                panel.renderOpenGL();
                juce::gl::glFinish();
            }

            frame.releaseAsRenderingTarget();
        },
        true);

    state.counters["pixels"] = (double) (width * height);
}

} // namespace

using BenchmarkSupport::smallest;

BENCHMARK (displayFrame)
    ->Args ({ 976, 402 })
    ->Unit (benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics ("min", smallest);
