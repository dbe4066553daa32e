#include "engine/ReverbEngine.h"

#include "processor/TarnwickAudioProcessor.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr double log2OfOneHundredth = -6.643856189774724;
constexpr double log2OfOneThousandth = -9.965784284662087;

// Per channel of a line: 2^(log2Factor · length / (rate · time)), the factor a pass through the line applies when a
// signal is to fall by 2^log2Factor over the given time.
StereoPair perPass (StereoPair lengths, double log2Factor, double rate, double time)
{
    return { std::exp2 (log2Factor * lengths.left / (rate * time)), std::exp2 (log2Factor * lengths.right / (rate * time)) };
}

// Per channel of a line: the share by which a damping low-pass follows its input. Its time is scale · (1 − amount)²,
// or 1000 · scale at amount 0; full damping (amount 1) gives 0, also while the lengths are still 0.
StereoPair dampingPass (StereoPair lengths, double amount, double scale, double rate)
{
    double t = (1.0 - amount) * (1.0 - amount);
    t = t == 1.0 ? 1000.0 * scale : scale * t;
    if (t == 0.0)
        return { 0.0, 0.0 };
    return perPass (lengths, log2OfOneThousandth, rate, t);
}

// One-pole coefficient for a corner frequency.
double onePoleCoefficient (double frequency, double sampleRate)
{
    return 1.0 - std::exp (-twoPi * frequency / sampleRate);
}
} // namespace

void ReverbEngine::setSpread (double newSpread)
{
    spread.store (newSpread, std::memory_order_relaxed);
    spreadChanged.store (true, std::memory_order_release);
}

void ReverbEngine::setDecay (double decaySeconds)
{
    wetScale.storeBoth (0.4);
    const double rate = sampleRate.load (std::memory_order_relaxed);
    const double normalisation = std::sqrt (8.0);

    // Each pass through a line falls by 0.01^(length / (rate · decay)): 40 dB over the decay time.
    for (auto& line : lines)
    {
        const StereoPair gain = perPass (line.lengths.load(), log2OfOneHundredth, rate, decaySeconds);
        line.decayGain.store ({ gain.left / normalisation, gain.right / normalisation });
    }
}

void ReverbEngine::setHighDamping (double amount)
{
    const double rate = sampleRate.load (std::memory_order_relaxed);
    for (auto& line : lines)
        line.highDampCoefficient.store (dampingPass (line.lengths.load(), amount, 20.0, rate));
}

void ReverbEngine::setLowDamping (double amount)
{
    const double rate = sampleRate.load (std::memory_order_relaxed);
    for (auto& line : lines)
    {
        const StereoPair pass = dampingPass (line.lengths.load(), amount, 200.0, rate);
        line.lowDampCoefficient.store ({ 1.0 - pass.left, 1.0 - pass.right });
    }
}

void ReverbEngine::setPitch (double pitch)
{
    // √1.8 at +1, 1/√1.8 at -1.
    const double ratio = std::exp2 (0.42399845327747504 * pitch);
    for (auto& line : lines)
        line.pitchRatio.store (ratio, std::memory_order_relaxed);
    restartReadPositions();
    pitchRestarted.store (true, std::memory_order_release);
}

void ReverbEngine::restartReadPositions() noexcept
{
    for (auto& line : lines)
        line.readPosition.store (line.positionForLengths (line.lengths.load()));
}

void ReverbEngine::setDryGain (double gain) { dryGain.storeBoth (gain); }
void ReverbEngine::setWetGain (double gain) { wetGain.storeBoth (gain); }
void ReverbEngine::setEchoGain (double gain) { echoGain.storeBoth (gain); }
void ReverbEngine::setEchoFeedback (double amount) { echo.feedback.storeBoth (amount); }
void ReverbEngine::setEchoBounce (double switchValue) { echo.bounce.store (switchValue >= 0.5, std::memory_order_relaxed); }
void ReverbEngine::setLRCross (bool shouldCross) { lrCross.store (shouldCross, std::memory_order_relaxed); }
void ReverbEngine::setMono (bool shouldBeMono) { mono.exchange (shouldBeMono, std::memory_order_relaxed); }

void ReverbEngine::setLowCut (double frequency)
{
    lowCutCoefficient.storeBoth (onePoleCoefficient (frequency, sampleRate.load (std::memory_order_relaxed)));
}

void ReverbEngine::setHighCut (double frequency)
{
    highCutCoefficient.storeBoth (onePoleCoefficient (frequency, sampleRate.load (std::memory_order_relaxed)));
}

double ReverbEngine::ringFrames (double samples) const noexcept
{
    // Never negative and never beyond what the longest echo (16 beats at 30 beats per minute) needs at this rate,
    // whatever the argument or the host tempo.
    if (! (samples > 0.0))
        return 0.0;
    const double longest = 16.0 * 60.0 * sampleRate.load (std::memory_order_relaxed) / 30.0;
    return std::trunc (std::min (samples, longest));
}

void ReverbEngine::resizeRing (StereoDelay& ring, double frames)
{
    const juce::ScopedLock scopedLock (lock);
    ring.setLength (frames);
}

void ReverbEngine::setInputDelay (double milliseconds)
{
    resizeRing (inputDelay, ringFrames (milliseconds * 0.001 * sampleRate.load (std::memory_order_relaxed)) + 1.0);
}

void ReverbEngine::setEchoDelayMs (double milliseconds)
{
    resizeRing (echo, ringFrames (milliseconds * 0.001 * sampleRate.load (std::memory_order_relaxed)));
}

void ReverbEngine::setEchoDelayBeats (double beats)
{
    double bpm = processor.lastBpm.load (std::memory_order_relaxed);
    // A tempo that gives no meaningful length counts as 120 beats per minute.
    if (! (bpm > 0.0) || ! std::isfinite (bpm))
        bpm = 120.0;
    resizeRing (echo, ringFrames (beats * 60.0 * sampleRate.load (std::memory_order_relaxed) / bpm));
}
