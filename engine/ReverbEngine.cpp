/*
 * Builds and tunes the reverb's delay network: stereo delay lines whose lengths come from a fixed
 * pseudo-random sequence and the spread setting, a shuffled line order, and two banks of allpass
 * buffers. prepare stores the rate, sizes every ring for the lengths of spread 1, seeds each
 * line's modulation oscillator, and then calls updateSpread, applyRateToCutsAndEcho and reset in
 * that order. Each stage restarts the shared random state at its own skip count, so repeated calls
 * draw the same numbers. The exception is prepare's modulation draws, which continue from where
 * drawLineShapes left the sequence.
 */
#include "engine/ReverbEngine.h"

#include "engine/PseudoRandom.h"
#include "processor/TarnwickAudioProcessor.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586;

struct LineShape
{
    double d1, d2, d3;
    double scale; // each line is about 401 ms scaled down by 2^(-3/8) per line index
};

// The draws that place each line's lengths; sizing the lines and every spread update draw the same ones.
std::array<LineShape, ReverbEngine::lineCount> drawLineShapes (double& randomState)
{
    PseudoRandom::restart (randomState, 1143);
    std::array<LineShape, ReverbEngine::lineCount> shapes;
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        // Braced initialisers are evaluated in order: d1, d2, d3.
        shapes[i] = { PseudoRandom::next (randomState), PseudoRandom::next (randomState), PseudoRandom::next (randomState),
                      std::exp2 (-3.0 * static_cast<double> (i) / 8.0) };
    }
    return shapes;
}

// The first value from n upward that no integer from 2 to trunc(sqrt(n)) divides; the bound is not recomputed.
int raiseToCoprime (int n)
{
    // The bound comes from the starting n. For n = 25 it is 5: 25, 26, 27 and 28 each have a
    // divisor up to 5, and 29 has none, so 29 is returned. Values below 4 come back unchanged.
    const auto bound = static_cast<int> (std::sqrt (static_cast<float> (n)));
    if (bound < 2)
        return n;
    for (int divisor = 2; divisor <= bound;)
    {
        if (n % divisor == 0)
        {
            ++n;
            // Starting again at 2 tests the new n against every divisor.
            divisor = 2;
        }
        else
        {
            ++divisor;
        }
    }
    return n;
}
} // namespace

ReverbEngine::ReverbEngine (TarnwickAudioProcessor& owner)
    : randomState (PseudoRandom::seed), processor (owner)
{
    PseudoRandom::restart (randomState, 1916);
    lineOrder = { 7, 6, 5, 4, 3, 2, 1, 0 };
    for (size_t i = 0; i < lineOrder.size(); ++i)
    {
        // A draw in [0, 1) gives j from 0 to 7, so each swap stays within the eight entries; when
        // j equals i, the entry stays where it is.
        const auto j = static_cast<size_t> (static_cast<int> (8.0 * PseudoRandom::next (randomState)));
        std::swap (lineOrder[i], lineOrder[j]);
    }
}

ReverbEngine::~ReverbEngine() = default;

void ReverbEngine::clearHeldPeaks() noexcept
{
    heldPeak[0].store (0.0, std::memory_order_relaxed);
    heldPeak[1].store (0.0, std::memory_order_relaxed);
}

void ReverbEngine::allocateLines()
{
    clearHeldPeaks();
    const auto shapes = drawLineShapes (randomState);
    const double samplesPerMs = sampleRate.load (std::memory_order_relaxed) * 0.001;

    for (size_t i = 0; i < lines.size(); ++i)
    {
        auto& line = lines[i];
        const auto [d1, d2, d3, e] = shapes[i];
        // These lengths use 401 ms, which is what updateSpread gives at spread 1 (1·1·400 + 1).
        // Left adds 1024·d3 samples and right adds 1024 − 1024·d3, so the two sample offsets sum
        // to 1024.
        const auto left = static_cast<int> ((35.0 * d1 + 401.0 * e) * samplesPerMs + 1024.0 * d3);
        const auto right = static_cast<int> (samplesPerMs * (35.0 * d2 + 401.0 * e) + 1024.0 - 1024.0 * d3);
        const int frames = std::max (left, right);

        // A failed allocation keeps the previous ring and its size.
        if (line.reserveFrames (frames))
            line.size.store (frames, std::memory_order_relaxed);
        // The write index goes back to 0 whether or not the reservation succeeded.
        line.writeIndex.store (0, std::memory_order_relaxed);
    }
}

void ReverbEngine::prepare (double newSampleRate)
{
    sampleRate.store (newSampleRate, std::memory_order_relaxed);
    allocateLines();

    // The modulation draws continue from where the line sizes left the sequence.
    for (auto& line : lines)
    {
        // The draws are used crosswise: d2 and d1 set the left and right rates, and d4 and d3 the
        // left and right starting phases.
        const double d1 = PseudoRandom::next (randomState);
        const double d2 = PseudoRandom::next (randomState);
        const double d3 = PseudoRandom::next (randomState);
        const double d4 = PseudoRandom::next (randomState);

        // d·(d + 0.05) lies in [0, 1.05) Hz; for example, d = 0.5 gives 0.275 Hz.
        const double frequencyLeft = d2 * (d2 + 0.05);
        const double frequencyRight = d1 * (d1 + 0.05);
        line.lfoSin = { std::sin (twoPi * d4), std::sin (twoPi * d3) };
        line.lfoCos = { std::cos (twoPi * d4), std::cos (twoPi * d3) };

        // This is the per-sample turn of each oscillator: at 48 kHz, 0.275 Hz turns by
        // 2π·0.275/48000, about 3.6e-5 radians per sample.
        const double stepLeft = twoPi * frequencyLeft / newSampleRate;
        const double stepRight = twoPi * frequencyRight / newSampleRate;
        line.rotationCos = { std::cos (stepLeft), std::cos (stepRight) };
        line.rotationSin = { std::sin (stepLeft), std::sin (stepRight) };

        // A length transition lasts half a second.
        line.fadeStep = 2.0 / newSampleRate;
        // −1 marks a line with no read position yet, so updateSpread places it directly instead of
        // fading to it.
        line.fade = -1.0;
        line.clearStorage();
        line.output = {};
    }

    // Forcing spread to 1 and raising the flag makes updateSpread run even with no request
    // pending.
    spread.store (1.0, std::memory_order_relaxed);
    spreadChanged.store (true, std::memory_order_release);
    updateSpread();
    applyRateToCutsAndEcho();
    reset();
}

void ReverbEngine::applyRateToCutsAndEcho()
{
    auto& parameters = processor.parameters;
    if (auto* lowCut = parameters.getRawParameterValue ("parLowCut"))
        setLowCut (static_cast<double> (lowCut->load()));
    if (auto* highCut = parameters.getRawParameterValue ("parHighCut"))
        setHighCut (static_cast<double> (highCut->load()));

    // The echo length of the mode that the beat switch chooses, in beats at the last tempo.
    const auto* beats = parameters.getRawParameterValue ("parBeats");
    // The switch counts as on from 0.5 upward. When parBeats is missing, the millisecond length is
    // used.
    if (beats != nullptr && beats->load() >= 0.5f)
    {
        if (auto* echoBeats = parameters.getRawParameterValue ("parEchoDelayBPM"))
            setEchoDelayBeats (static_cast<double> (echoBeats->load()));
    }
    else if (auto* echoMs = parameters.getRawParameterValue ("parEchoDelay"))
    {
        setEchoDelayMs (static_cast<double> (echoMs->load()));
    }
}

void ReverbEngine::updateSpread()
{
    // Cleared before the lock, so that a request arriving during the update is applied by the next block.
    if (! spreadChanged.exchange (false, std::memory_order_acq_rel))
        return;

    const juce::ScopedLock scopedLock (lock);

    clearHeldPeaks();
    const auto shapes = drawLineShapes (randomState);
    const double currentSpread = spread.load (std::memory_order_relaxed);
    // Example: spread 0.5 gives 0.25·400 + 1 = 101 ms. With d1 = 0.5, d3 = 0.25 and e = 1 at 48
    // kHz, the left length is (17.5 + 101)·48 + 256 = 5944 samples.
    const double milliseconds = currentSpread * currentSpread * 400.0 + 1.0;
    const double samplesPerMs = sampleRate.load (std::memory_order_relaxed) * 0.001;

    for (size_t i = 0; i < lines.size(); ++i)
    {
        auto& line = lines[i];
        const auto [d1, d2, d3, e] = shapes[i];
        const StereoPair newLengths { (35.0 * d1 + milliseconds * e) * samplesPerMs + 1024.0 * d3,
                                      (1024.0 - 1024.0 * d3) + samplesPerMs * (35.0 * d2 + milliseconds * e) };
        line.lengths.store (newLengths);
        const StereoPair position = line.positionForLengths (newLengths);

        // The fade decides how new lengths take effect. Below zero, the line jumps to the new
        // position. At zero, a fade toward the position starts. During a fade, the lengths are
        // kept as pending, and a later request overwrites an earlier one.
        if (line.fade < 0.0)
        {
            line.readPosition.store (position);
            line.fade = 0.0;
        }
        else if (line.fade == 0.0)
        {
            line.targetPosition = position;
            line.fade = 1.0;
        }
        else
        {
            line.pendingLengths = newLengths;
            line.pendingChange = true;
        }
    }

    auto& parameters = processor.parameters;
    if (auto* decay = parameters.getRawParameterValue ("parDecay"))
        setDecay (static_cast<double> (decay->load()));
    if (auto* inputDelayMs = parameters.getRawParameterValue ("parTarnDelay"))
        setInputDelay (static_cast<double> (inputDelayMs->load()));
    if (auto* highDamping = parameters.getRawParameterValue ("parHighDamp"))
        setHighDamping (static_cast<double> (highDamping->load()));
    if (auto* lowDamping = parameters.getRawParameterValue ("parLowDamp"))
        setLowDamping (static_cast<double> (lowDamping->load()));
}

void ReverbEngine::reset()
{
    // The rings are resized by setters on other threads under this lock; clearing them must not overlap.
    const juce::ScopedLock scopedLock (lock);

    for (auto& line : lines)
    {
        line.clearStorage();
        line.output = {};
        // With −1 here, the spread applied at the end of reset places every line directly, without
        // a fade.
        line.fade = -1.0;
        line.highDampState = {};
        line.lowDampState = {};
    }

    lowCutState = {};
    highCutState = {};
    inputDelay.clear();
    echo.clear();

    // With the fixed room size 0.73, base is about 0.5329·200000 + 2000 = 108580.
    setupAllpasses (0.73f);

    if (auto* spreadValue = processor.parameters.getRawParameterValue ("parSpread"))
        setSpread (static_cast<double> (spreadValue->load()));
}

void ReverbEngine::setupAllpasses (float roomSize)
{
    // Restarting here gives both banks the same lengths on every reset, whatever the lines drew
    // before.
    PseudoRandom::restart (randomState, 112);
    const float base = roomSize * roomSize * 200000.0f + 2000.0f;
    const double rate = sampleRate.load (std::memory_order_relaxed);

    // The left bank takes all its draws before the right bank takes any, so the two banks use
    // different draws.
    for (auto* bank : { &allpassLeft, &allpassRight })
    {
        for (int k = 0; k < lineCount; ++k)
        {
            const auto draw = static_cast<float> (PseudoRandom::next (randomState));
            const float e = std::exp2 (static_cast<float> (k) * -0.6305492520332336f);
            // OR with 1 makes the starting value odd before raiseToCoprime raises it. For example,
            // draw 0 and k = 0 start from about 108581.
            const int n = raiseToCoprime (static_cast<int> (draw * 500.0f + e * base) | 1);
            // n counts half microseconds: 108581 gives about 0.0543 s, which is about 2606 samples
            // at 48 kHz.
            const float seconds = static_cast<float> (n) * 5.0000006e-7f;
            const auto length = static_cast<int> (static_cast<float> (static_cast<double> (seconds) * rate));

            auto& buffer = (*bank)[static_cast<size_t> (k)];
            buffer.setFeedback (static_cast<double> (0.63f));
            buffer.setLength (length);
            buffer.clear();
        }
    }
}
