// Cost of one display frame on this machine's OpenGL (Mesa's software renderer under Xvfb here), rendered to an
// offscreen frame buffer and waited for: at the display's size in the editor's default window and at full size, for
// program 0 and for a setting whose masks leave every pixel of the star field visible.
//   display_benchmarks --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true

#include "processor/ParameterIds.h"
#include "tests/benchmarks/BenchmarkSupport.h"
#include "tests/editor/DisplayTestSupport.h"

#include <benchmark/benchmark.h>
#include <juce_opengl/juce_opengl.h>

#include <algorithm>
#include <vector>

using namespace DisplayTestSupport;

namespace
{
enum Setting
{
    program0,
    nothingMasked
};

void setPlain (TarnwickAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// A long decay, both filters open, no damping and no input delay: the product of the masks is nowhere zero.
void maskNothing (TarnwickAudioProcessor& processor)
{
    setPlain (processor, ParameterIds::decay, 120.0f);
    setPlain (processor, ParameterIds::lowCut, 0.0f);
    setPlain (processor, ParameterIds::highCut, 23000.0f);
    setPlain (processor, ParameterIds::lowDamp, 0.0f);
    setPlain (processor, ParameterIds::highDamp, 0.0f);
    setPlain (processor, ParameterIds::inputDelay, 0.0f);
}

void displayFrame (benchmark::State& state)
{
    const auto width = (int) state.range (0), height = (int) state.range (1);

    TarnwickAudioProcessor processor;
    setAnimation (processor, false);

    if (state.range (2) == nothingMasked)
        maskNothing (processor);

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

// Width, height, setting: the display is 976 by 402 at full size and 416 by 172 in the default window. The time
// column is the wait for a frame; the CPU column the work of all the renderer's threads, which a busy machine
// disturbs less.
BENCHMARK (displayFrame)
    ->ArgNames ({ "width", "height", "setting" })
    ->Args ({ 416, 172, program0 })
    ->Args ({ 416, 172, nothingMasked })
    ->Args ({ 976, 402, program0 })
    ->Args ({ 976, 402, nothingMasked })
    ->Unit (benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->ComputeStatistics ("min", smallest);
