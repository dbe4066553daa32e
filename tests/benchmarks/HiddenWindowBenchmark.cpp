// Processor time of a process that holds the plug-in's window with an animated display, in percent of one core,
// while the window is shown and while its host hides it (by unmapping the host's own window around it, as a host
// does when its user closes a plug-in window and the editor is kept). The figure covers every thread of the
// process: the message thread, the display's render thread and the GL driver's threads.

#include "tests/benchmarks/BenchmarkSupport.h"
#include "tests/editor/DisplayTestSupport.h"
#include "tests/support/ParentXWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>

using namespace DisplayTestSupport;

namespace
{
double processCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

// Runs the message loop as a host's does, sleeping until the next event (the window's own timers give one at least
// every 50 ms), so that the loop itself adds no processor time.
void runLikeAHost (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        juce::dispatchNextMessageOnSystemQueue (false);
}

// Arguments: window height (511 is the default window, 1200 the largest), hidden (0/1), animated (0/1).
void heldWindow (benchmark::State& state)
{
    const auto height = (int) state.range (0);
    const auto hidden = state.range (1) != 0;

    TarnwickAudioProcessor processor;
    processor.uiHeight = height;
    setAnimation (processor, state.range (2) != 0);

    ParentXWindow parent (1024, 1200);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    editor->addToDesktop (0, parent.handle());
    editor->setVisible (true);
    state.counters["width"] = editor->getWidth();
    state.counters["height"] = editor->getHeight();

    // The context comes up and draws its first frames while shown; then the host hides it, or not.
    runLikeAHost (1000);
    if (hidden)
        parent.unmap();
    runLikeAHost (200);

    double cpu = 0.0, wall = 0.0;

    for (auto _ : state)
    {
        const auto cpuBefore = processCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        runLikeAHost (2000);
        cpu += processCpuSeconds() - cpuBefore;
        wall += std::chrono::duration<double> (std::chrono::steady_clock::now() - wallBefore).count();
    }

    state.counters["cpu_percent"] = 100.0 * cpu / wall;

    editor.reset();
    runMessagesFor (50);
}
} // namespace

using BenchmarkSupport::smallest;

// Default and full size, each shown and hidden, animated; and hidden without animation, for what the rest of the
// window takes while hidden.
BENCHMARK (heldWindow)
    ->ArgNames ({ "height", "hidden", "animated" })
    ->Args ({ 511, 0, 1 })
    ->Args ({ 511, 1, 1 })
    ->Args ({ 511, 1, 0 })
    ->Args ({ 1200, 0, 1 })
    ->Args ({ 1200, 1, 1 })
    ->Args ({ 1200, 1, 0 })
    ->Iterations (1)
    ->Unit (benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics ("min", smallest);
