// Cost of the engine per stereo sample, beside juce::Reverb on the same input and beside the sixteen allpass locks
// that every sample takes, so that the engine's own arithmetic is the difference.

#include "tests/benchmarks/BenchmarkSupport.h"
#include "tests/engine/EngineTestSupport.h"

#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int blockSize = 512;

// Reports the time per stereo sample ("per_sample", in seconds with an SI prefix: 300n is 300 ns).
void reportPerSample (benchmark::State& state)
{
    state.counters["per_sample"] = benchmark::Counter (blockSize, benchmark::Counter::kIsIterationInvariantRate
                                                                      | benchmark::Counter::kInvert);
}

// One second of noise, handed out a block at a time into a working block.
struct NoiseInput
{
    explicit NoiseInput (double sampleRate) : noise (makeNoise (static_cast<size_t> (sampleRate), 0.25f)) {}

    void nextBlock (StereoBlock& block)
    {
        if (position + blockSize > noise.size())
            position = 0;
        std::memcpy (block.left.data(), noise.left.data() + position, blockSize * sizeof (float));
        std::memcpy (block.right.data(), noise.right.data() + position, blockSize * sizeof (float));
        position += blockSize;
    }

    StereoBlock noise;
    size_t position = 0;
};

void engineOnNoise (benchmark::State& state)
{
    const auto sampleRate = static_cast<double> (state.range (0));
    EngineUnderTest fixture;
    fixture.engine.prepare (sampleRate);
    applyChurchAmbience (fixture.engine);
    NoiseInput input (sampleRate);
    StereoBlock block (blockSize);
    const juce::ScopedNoDenormals noDenormals; // as the processor does around every block

    for (auto _ : state)
    {
        input.nextBlock (block);
        processInPlace (fixture.engine, block);
        benchmark::DoNotOptimize (block.left.data());
    }
    reportPerSample (state);
}

void juceReverbOnNoise (benchmark::State& state)
{
    const auto sampleRate = static_cast<double> (state.range (0));
    juce::Reverb reverb;
    reverb.setSampleRate (sampleRate);
    NoiseInput input (sampleRate);
    StereoBlock block (blockSize);
    const juce::ScopedNoDenormals noDenormals;

    for (auto _ : state)
    {
        input.nextBlock (block);
        reverb.processStereo (block.left.data(), block.right.data(), blockSize);
        benchmark::DoNotOptimize (block.left.data());
    }
    reportPerSample (state);
}

// An impulse, two minutes of silence so that the tail is deep in the range where values underflow, then the timed
// silent blocks. state.range (1) chooses whether denormals are flushed, as the processor does.
void engineFadingTail (benchmark::State& state)
{
    const auto sampleRate = static_cast<double> (state.range (0));
    const bool flushDenormals = state.range (1) != 0;
    EngineUnderTest fixture;
    fixture.engine.prepare (sampleRate);
    applyChurchAmbience (fixture.engine);
    std::unique_ptr<juce::ScopedNoDenormals> noDenormals;
    if (flushDenormals)
        noDenormals = std::make_unique<juce::ScopedNoDenormals>();

    auto block = makeImpulse (blockSize);
    for (int i = 0; i < static_cast<int> (120.0 * sampleRate) / blockSize; ++i)
    {
        processInPlace (fixture.engine, block);
        block = StereoBlock (blockSize);
    }

    for (auto _ : state)
    {
        std::fill (block.left.begin(), block.left.end(), 0.0f);
        std::fill (block.right.begin(), block.right.end(), 0.0f);
        processInPlace (fixture.engine, block);
        benchmark::DoNotOptimize (block.left.data());
    }
    reportPerSample (state);
}

// The sixteen uncontended lock and unlock pairs that the allpass buffers take per sample, alone.
void sixteenLocksPerSample (benchmark::State& state)
{
    std::array<juce::CriticalSection, 16> locks;
    for (auto _ : state)
    {
        for (int sample = 0; sample < blockSize; ++sample)
            for (auto& lock : locks)
            {
                lock.enter();
                benchmark::ClobberMemory();
                lock.exit();
            }
    }
    reportPerSample (state);
}

} // namespace

using BenchmarkSupport::smallest;

namespace
{
// The engine's own arithmetic beside juce::Reverb: the engine less the sixteen lock pairs that the allpass buffers
// must take, per stereo sample; and the fading tail, with denormals flushed as the processor runs, beside noise.
const BenchmarkSupport::Summary engineSummary ([] (const BenchmarkSupport::Minima& minima)
{
    using BenchmarkSupport::has;
    for (const char* rate : { "44100", "48000", "96000" })
    {
        const std::string engine = std::string ("engineOnNoise/") + rate, reverb = std::string ("juceReverbOnNoise/") + rate;
        if (! has (minima, { engine.c_str(), reverb.c_str(), "sixteenLocksPerSample" }))
            continue;
        const double arithmetic = minima.at (engine) - minima.at ("sixteenLocksPerSample");
        std::printf ("%s Hz: engine %.1f ns, less the locks %.1f ns = %.2f x juce::Reverb (%.1f ns)\n", rate,
                     minima.at (engine), arithmetic, arithmetic / minima.at (reverb), minima.at (reverb));
    }
    if (has (minima, { "engineFadingTail/48000/1", "engineOnNoise/48000" }))
        std::printf ("48000 Hz: fading tail, denormals flushed, %.1f ns = %.2f x noise\n",
                     minima.at ("engineFadingTail/48000/1"),
                     minima.at ("engineFadingTail/48000/1") / minima.at ("engineOnNoise/48000"));
});
} // namespace

BENCHMARK (engineOnNoise)->Arg (44100)->Arg (48000)->Arg (96000)->ComputeStatistics ("min", smallest);
BENCHMARK (juceReverbOnNoise)->Arg (44100)->Arg (48000)->Arg (96000)->ComputeStatistics ("min", smallest);
BENCHMARK (engineFadingTail)->Args ({ 48000, 1 })->Args ({ 48000, 0 })->ComputeStatistics ("min", smallest);
BENCHMARK (sixteenLocksPerSample)->ComputeStatistics ("min", smallest);
