// What the plug-in client and the processor add around the engine per stereo sample: the built VST3 and VST2
// hosted through JUCE's hosting as a DAW runs them, beside the bare engine of the same build (loaded from a module
// of its own), at 48 kHz on program 0 and noise, for three block sizes. The difference of the two figures includes
// JUCE's host side of each format, as any host adds its own. Also the time a VST3 host's thread spends restoring a
// state whose private data is damaged in each of the ways the host test tries, beside a sound one.

#include "tests/benchmarks/BenchmarkSupport.h"
#include "tests/host/HostedDeliverables.h"
#include "tests/host/Vst3StateBlock.h"

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace
{
constexpr double sampleRate = 48000.0;

// Reports the time per stereo sample ("per_sample", in seconds with an SI prefix: 300n is 300 ns).
void reportPerSample (benchmark::State& state, int blockSize)
{
    state.counters["per_sample"] = benchmark::Counter (blockSize, benchmark::Counter::kIsIterationInvariantRate
                                                                      | benchmark::Counter::kInvert);
}

// One second of noise, handed out a block at a time into a working buffer.
struct NoiseInput
{
    NoiseInput() : noise (2, static_cast<int> (sampleRate))
    {
        juce::Random random (1234);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < noise.getNumSamples(); ++i)
                noise.setSample (ch, i, 0.5f * (random.nextFloat() - 0.5f));
    }

    void nextBlock (juce::AudioBuffer<float>& block)
    {
        const int size = block.getNumSamples();
        if (position + size > noise.getNumSamples())
            position = 0;
        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, noise, ch, position, size);
        position += size;
    }

    juce::AudioBuffer<float> noise;
    int position = 0;
};

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (juce::AudioPluginFormat& format, const char* path, int blockSize)
{
    juce::PluginDescription description;
    if (! findThePlugin (format, path, description))
        return nullptr;
    juce::String error;
    auto plugin = format.createInstanceFromDescription (description, sampleRate, blockSize, error);
    if (plugin != nullptr)
    {
        plugin->setPlayConfigDetails (2, 2, sampleRate, blockSize);
        plugin->prepareToPlay (sampleRate, blockSize);
    }
    return plugin;
}

void pluginOnNoise (benchmark::State& state, const Deliverable& deliverable)
{
    const auto blockSize = static_cast<int> (state.range (0));
    auto format = deliverable.makeFormat();
    auto plugin = loadPlugin (*format, deliverable.path, blockSize);
    if (plugin == nullptr)
    {
        state.SkipWithError ("the plug-in does not load");
        return;
    }

    NoiseInput input;
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        input.nextBlock (block);
        plugin->processBlock (block, midi);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }
    reportPerSample (state, blockSize);
    plugin->releaseResources();
}

// The engine's own process call on the same blocks, with denormals flushed as the processor does around it.
void bareEngineOnNoise (benchmark::State& state)
{
    const auto blockSize = static_cast<int> (state.range (0));
    juce::DynamicLibrary probe;
    if (! probe.open (TARNWICK_ENGINE_PROBE_PATH))
    {
        state.SkipWithError ("the engine probe does not load");
        return;
    }
    using Create = void* (*) (double);
    using Process = void (*) (void*, float*, float*, int);
    using Destroy = void (*) (void*);
    const auto create = reinterpret_cast<Create> (probe.getFunction ("tarnwickEngineProbeCreate"));
    const auto process = reinterpret_cast<Process> (probe.getFunction ("tarnwickEngineProbeProcess"));
    const auto destroy = reinterpret_cast<Destroy> (probe.getFunction ("tarnwickEngineProbeDestroy"));

    void* engine = create (sampleRate);
    NoiseInput input;
    juce::AudioBuffer<float> block (2, blockSize);
    {
        const juce::ScopedNoDenormals noDenormals;
        for (auto _ : state)
        {
            input.nextBlock (block);
            process (engine, block.getWritePointer (0), block.getWritePointer (1), blockSize);
            benchmark::DoNotOptimize (block.getReadPointer (0));
        }
    }
    destroy (engine);
    reportPerSample (state, blockSize);
}

// One restore of the VST3's state (program 23) with the given private data, as a host restores a project.
void vst3Restoring (benchmark::State& state, const PrivateDataCase& damage)
{
    auto format = deliverables[0].makeFormat();
    auto plugin = loadPlugin (*format, deliverables[0].path, 512);
    if (plugin == nullptr)
    {
        state.SkipWithError ("the plug-in does not load");
        return;
    }
    plugin->setCurrentProgram (23);
    const auto saved = Vst3StateBlock::of (*plugin);
    if (! saved.isComplete())
    {
        state.SkipWithError ("the state has no private data");
        return;
    }
    const auto block = saved.hostBlockWith (saved.pluginState, damage.privateData (false));
    for (auto _ : state)
        plugin->setStateInformation (block.getData(), int (block.getSize()));
    plugin->releaseResources();
}

using BenchmarkSupport::smallest;

// What each plug-in adds to the bare engine per stereo sample, at each block size.
const BenchmarkSupport::Summary pluginSummary ([] (const BenchmarkSupport::Minima& minima)
{
    for (const char* blockSize : { "32", "128", "512" })
        for (const char* format : { "vst3", "vst2" })
        {
            const std::string plugin = std::string (format) + "OnNoise/" + blockSize;
            const std::string engine = std::string ("bareEngineOnNoise/") + blockSize;
            if (BenchmarkSupport::has (minima, { plugin.c_str(), engine.c_str() }))
                std::printf ("blocks of %s: %s %.1f ns, bare engine %.1f ns: the plug-in adds %.1f ns per sample\n",
                             blockSize, format, minima.at (plugin), minima.at (engine),
                             minima.at (plugin) - minima.at (engine));
        }
});

// Registered before main runs, as the BENCHMARK macros do.
const bool registered = []
{
    for (auto* benchmark : { benchmark::RegisterBenchmark ("vst3OnNoise", pluginOnNoise, deliverables[0]),
                             benchmark::RegisterBenchmark ("vst2OnNoise", pluginOnNoise, deliverables[1]),
                             benchmark::RegisterBenchmark ("bareEngineOnNoise", bareEngineOnNoise) })
        benchmark->Arg (32)->Arg (128)->Arg (512)->ComputeStatistics ("min", smallest);
    for (const auto& damage : privateDataCases)
        benchmark::RegisterBenchmark ((std::string ("vst3Restoring/") + damage.name).c_str(), vst3Restoring, damage)
            ->Unit (benchmark::kMicrosecond)
            ->ComputeStatistics ("min", smallest);
    return true;
}();
} // namespace
