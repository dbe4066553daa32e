#pragma once

#include "engine/SampleBuffer.h"
#include "engine/StereoDelay.h"
#include "engine/StereoPair.h"
#include "engine/TailLine.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

class TarnwickAudioProcessor;

// The whole signal path: input delay, eight modulated lines in a feedback loop through sixteen allpasses and a sign
// matrix, damping, output filters, echo, cross-over, mono and dry/wet mixing, held peaks and clip flags.
//
// Threads: `process` runs on the audio thread and holds the engine lock for the whole block. The setters may run on
// any thread; those that resize a ring (input delay, echo) take the engine lock, the others store atomics that the
// next block reads. `prepare` never runs at the same time as `process`.
class ReverbEngine
{
public:
    static constexpr int lineCount = 8;

    explicit ReverbEngine (TarnwickAudioProcessor& owner);
    ~ReverbEngine();

    // Sizes and seeds the lines for a sample rate, brings every setting that depends on the rate to it from the
    // processor's current parameter values, recomputes the lengths and clears everything.
    void prepare (double newSampleRate);

    // Silences all audio state and re-sizes the allpasses; the next block re-applies the spread at once. Takes the
    // engine lock, as a setter on another thread may be replacing a ring that it clears.
    void reset();

    // Recomputes the line lengths when a spread change is pending, and the settings that depend on them.
    void updateSpread();

    // Processes one block. Outputs may alias inputs, and both channels may be one: both inputs of a sample are read
    // before its outputs are written, left first.
    void process (const float* const* input, float* const* output, int numSamples);

    void setSpread (double newSpread);
    void setDecay (double decaySeconds);
    void setInputDelay (double milliseconds);
    void setHighDamping (double amount);
    void setLowDamping (double amount);
    void setDryGain (double gain);
    void setWetGain (double gain);
    void setLowCut (double frequency);
    void setHighCut (double frequency);
    void setEchoDelayMs (double milliseconds);
    void setEchoDelayBeats (double beats);
    void setEchoFeedback (double amount);
    void setEchoGain (double gain);
    void setLRCross (bool shouldCross);
    void setEchoBounce (double switchValue);
    void setPitch (double pitch);
    void setMono (bool shouldBeMono);

    // Read-only views of the signal path's parts.
    const std::array<int, lineCount>& getLineOrder() const noexcept { return lineOrder; }
    const TailLine& getLine (int line) const noexcept { return lines[static_cast<size_t> (line)]; }
    const SampleBuffer& getAllpass (int channel, int buffer) const noexcept
    {
        return (channel == 0 ? allpassLeft : allpassRight)[static_cast<size_t> (buffer)];
    }
    const StereoDelay& getInputDelay() const noexcept { return inputDelay; }
    const StereoDelay& getEcho() const noexcept { return echo; }
    double getSampleRate() const noexcept { return sampleRate.load (std::memory_order_relaxed); }
    double getSpread() const noexcept { return spread.load (std::memory_order_relaxed); }
    bool isSpreadChangePending() const noexcept { return spreadChanged.load (std::memory_order_relaxed); }
    StereoPair getWetScale() const noexcept { return wetScale.load(); }
    StereoPair getLowCutCoefficient() const noexcept { return lowCutCoefficient.load(); }
    StereoPair getHighCutCoefficient() const noexcept { return highCutCoefficient.load(); }

    // Largest output magnitude per channel (left, right) since it was last cleared; the meters reduce it.
    std::atomic<double> heldPeak[2] { 0.0, 0.0 };
    // Set after a block whose held peak reached full scale; only the meters clear them.
    std::atomic<bool> clipped[2] { false, false };
    std::atomic<bool> mono { false };
    // Written directly by the processor from its dry switch.
    std::atomic<bool> dryEnabled { true };

private:
    void clearHeldPeaks() noexcept;
    void allocateLines();
    void setupAllpasses (float roomSize);
    // The cut coefficients and the echo length for the current rate; the other rate-dependent settings follow the
    // line lengths and are re-applied with them.
    void applyRateToCutsAndEcho();
    // Resizes a ring under the engine lock.
    void resizeRing (StereoDelay& ring, double frames);
    // A ring length in whole frames, limited to what the longest echo needs at the current rate.
    double ringFrames (double samples) const noexcept;
    // Every line's read position at its write index minus its lengths, as a pitch change sets them.
    void restartReadPositions() noexcept;

    StereoDelay inputDelay;
    StereoDelay echo;
    std::array<int, lineCount> lineOrder {};
    std::array<TailLine, lineCount> lines;
    double randomState;
    std::atomic<double> spread { 1.0 };
    std::atomic<bool> spreadChanged { true };
    juce::CriticalSection lock;
    AtomicStereoPair wetScale;
    std::array<SampleBuffer, lineCount> allpassLeft;
    std::array<SampleBuffer, lineCount> allpassRight;
    TarnwickAudioProcessor& processor;
    StereoPair lowCutState, highCutState;
    AtomicStereoPair dryGain, wetGain, echoGain;
    std::atomic<bool> lrCross { false };
    AtomicStereoPair highCutCoefficient { { 0.5, 0.5 } };
    AtomicStereoPair lowCutCoefficient { { 0.5, 0.5 } };
    std::atomic<double> sampleRate { 44100.0 };
    // Raised by setPitch after it restarts the read positions. A block holds the positions for its duration, so one
    // that finds it raised restarts them again from its own write indexes: at its start for a change made before it,
    // at its end for one made while it ran.
    std::atomic<bool> pitchRestarted { false };

    JUCE_DECLARE_NON_COPYABLE (ReverbEngine)
};
