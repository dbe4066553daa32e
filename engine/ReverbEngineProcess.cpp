#include "engine/ReverbEngine.h"

#include "engine/SignMatrix.h"
#include "engine/TailLineBank.h"

#include <cmath>

namespace
{
using PackedLines = std::array<PackedPair, ReverbEngine::lineCount>;

// A sample that is not a finite number would circulate in the feedback loop for ever; it enters as silence.
double finiteOrSilence (float sample) noexcept
{
    return std::isfinite (sample) ? static_cast<double> (sample) : 0.0;
}

void raisePeak (std::atomic<double>& peak, double value) noexcept
{
    // A value that is not a number compares false and leaves the peak alone.
    if (value > peak.load (std::memory_order_relaxed))
        peak.store (value, std::memory_order_relaxed);
}

// The damping settings and states of every line, both channels packed, for the block.
struct LineDamping
{
    PackedLines highDampCoefficient, lowDampCoefficient, decayGain, highDampState, lowDampState;

    // The two damping filters and the decay gain of every line, with the delayed input added: each line's input.
    void damp (const PackedLines& mixed, PackedPair pre, PackedLines& lineInput) noexcept
    {
        for (size_t j = 0; j < mixed.size(); ++j)
        {
            // A one-pole low-pass (high damping) minus a one-pole low-pass of it: a high-pass (low damping).
            highDampState[j] = highDampState[j] + highDampCoefficient[j] * (mixed[j] - highDampState[j]);
            lowDampState[j] = lowDampState[j] + lowDampCoefficient[j] * (highDampState[j] - lowDampState[j]);
            lineInput[j] = (highDampState[j] - lowDampState[j]) * decayGain[j] + pre;
        }
    }
};
} // namespace

// Values that change only between blocks are read once at its start: host automation arrives between blocks, and a
// setter on another thread that writes one mid-block is seen by the next block. The states that the block advances
// are held in locals and stored back at its end; the setters and the spread update that read them run under the
// engine lock that the block holds, all but setPitch, whose restart of the read positions is taken up below.
// Both channels of a stage go through one PackedPair; only the allpasses, each with its own lock, take one channel
// at a time.
void ReverbEngine::process (const float* const* input, float* const* output, int numSamples)
{
    const juce::ScopedLock scopedLock (lock);
    if (pitchRestarted.exchange (false, std::memory_order_acq_rel))
        restartReadPositions();
    updateSpread();

    // The rings change size only under the engine lock, which this block holds.
    double* const inputFrames = inputDelay.frames();
    const int inputSize = inputFrames != nullptr ? inputDelay.size : 0;
    int inputIndex = inputDelay.index;
    PackedPair inputOutput = PackedPair::from (inputDelay.output);

    double* const echoFrames = echo.frames();
    const int echoSize = echoFrames != nullptr ? echo.size : 0;
    int echoIndex = echo.index;
    PackedPair echoOutput = PackedPair::from (echo.output);
    const PackedPair echoCoefficient = PackedPair::from (echo.coefficient);
    const PackedPair echoFeedback = PackedPair::from (echo.feedback.load());
    const bool bounce = echo.bounce.load (std::memory_order_relaxed);

    const bool cross = lrCross.load (std::memory_order_relaxed);
    const bool monoOut = mono.load (std::memory_order_relaxed);
    const bool addDry = dryEnabled.load (std::memory_order_relaxed);
    const PackedPair dry = PackedPair::from (dryGain.load());
    const PackedPair wetFactor = PackedPair::from (wetGain.load()) * PackedPair::from (wetScale.load());
    const PackedPair echoLevel = PackedPair::from (echoGain.load());
    const PackedPair highCut = PackedPair::from (highCutCoefficient.load());
    const PackedPair lowCut = PackedPair::from (lowCutCoefficient.load());
    PackedPair highCutValue = PackedPair::from (highCutState), lowCutValue = PackedPair::from (lowCutState);

    const auto order = lineOrder;
    std::array<TailLine*, lineCount> linePointers;
    LineDamping damping;
    // The lines' outputs, left and right of each line side by side, as the allpasses read them one channel at a time.
    alignas (16) std::array<double, 2 * lineCount> lineOutputs;
    bool allLinesStored = true;
    for (size_t j = 0; j < lineCount; ++j)
    {
        auto& line = lines[j];
        linePointers[j] = &line;
        damping.highDampCoefficient[j] = PackedPair::from (line.highDampCoefficient.load());
        damping.lowDampCoefficient[j] = PackedPair::from (line.lowDampCoefficient.load());
        damping.decayGain[j] = PackedPair::from (line.decayGain.load());
        damping.highDampState[j] = PackedPair::from (line.highDampState);
        damping.lowDampState[j] = PackedPair::from (line.lowDampState);
        lineOutputs[2 * j] = line.output.left;
        lineOutputs[2 * j + 1] = line.output.right;
        allLinesStored = allLinesStored && line.hasStorage() && line.size.load (std::memory_order_relaxed) > 0;
    }

    // Before the first prepare, or after a failed allocation, a line without storage stands still; such blocks take
    // the lines one at a time.
    TailLineBank<lineCount> bank;
    if (allLinesStored)
        bank.load (linePointers.data());

    PackedPair peak = PackedPair::both (0.0);

    // The output side of a sample: the lines' outputs summed, filtered, echoed and mixed, written out. Nothing of it
    // returns to the lines, so each sample's is done during the next one, where it need not wait for the lines'
    // read-outs and they need not wait for it; the block's last sample is finished after the loop.
    const auto finishSample = [&] (int sample, PackedPair x)
    {
        // Summed line by line, in order.
        PackedPair sum = PackedPair::both (0.0);
        for (size_t j = 0; j < lineCount; ++j)
            sum = sum + PackedPair::load (lineOutputs.data() + 2 * j);

        highCutValue = highCutValue + highCut * (sum - highCutValue);
        lowCutValue = lowCutValue + lowCut * (highCutValue - lowCutValue);
        const PackedPair v = highCutValue - lowCutValue;

        PackedPair e = v;
        if (echoSize > 0)
        {
            double* frame = echoFrames + 2 * echoIndex;
            e = PackedPair::load (frame) - echoCoefficient * v;
            if (bounce)
                e = e.swapped();
            echoOutput = e;
            (echoFeedback * (echoCoefficient * e + v)).storeTo (frame);
            if (++echoIndex >= echoSize)
                echoIndex = 0;
        }

        PackedPair wet = wetFactor * (v + echoLevel * e);

        if (monoOut)
            wet = PackedPair::both (static_cast<double> (static_cast<float> ((wet.left() + wet.right()) * 0.5)));

        const PackedPair out = addDry ? wet + dry * x : wet;

        output[0][sample] = static_cast<float> (out.left());
        output[1][sample] = static_cast<float> (out.right());

        peak = PackedPair::raiseByMagnitude (peak, out);
    };

    PackedPair previousInput = PackedPair::both (0.0);
    for (int sample = 0; sample < numSamples; ++sample)
    {
        const PackedPair x = PackedPair::of (finiteOrSilence (input[0][sample]), finiteOrSilence (input[1][sample]));

        PackedPair pre = x;
        if (inputSize > 0)
        {
            // The ring as a plain delay: the oldest frame comes out and the new one takes its place.
            double* frame = inputFrames + 2 * inputIndex;
            inputOutput = PackedPair::load (frame);
            x.storeTo (frame);
            if (++inputIndex >= inputSize)
                inputIndex = 0;
            pre = inputOutput;
        }

        // Gathered line outputs through the allpasses, left then right, then mixed.
        std::array<double, lineCount> passedLeft, passedRight;
        for (size_t i = 0; i < lineCount; ++i)
            passedLeft[i] = static_cast<double> (allpassLeft[i].allpass (lineOutputs[2 * static_cast<size_t> (order[i])]));
        for (size_t i = 0; i < lineCount; ++i)
            passedRight[i] = static_cast<double> (allpassRight[i].allpass (lineOutputs[2 * static_cast<size_t> (order[i]) + 1]));

        if (sample > 0)
            finishSample (sample - 1, previousInput);
        previousInput = x;

        // The lines' read-outs need nothing of this sample's mixing, so they start before it.
        if (allLinesStored)
            bank.read (linePointers.data());

        PackedLines mixed;
        for (size_t i = 0; i < lineCount; ++i)
            mixed[i] = PackedPair::of (passedLeft[i], passedRight[i]);
        applySignMatrix (mixed);

        if (cross)
            mixed[0] = mixed[0].swapped();

        PackedLines lineInput;
        damping.damp (mixed, pre, lineInput);

        if (allLinesStored)
        {
            bank.write (lineInput.data());
            for (size_t j = 0; j < lineCount; ++j)
                bank.output[j].storeTo (lineOutputs.data() + 2 * j);
        }
        else
        {
            for (size_t j = 0; j < lineCount; ++j)
                PackedPair::from (lines[j].processSample (lineInput[j].toStereoPair())).storeTo (lineOutputs.data() + 2 * j);
        }
    }
    if (numSamples > 0)
        finishSample (numSamples - 1, previousInput);

    inputDelay.index = inputIndex;
    inputDelay.output = inputOutput.toStereoPair();
    echo.index = echoIndex;
    echo.output = echoOutput.toStereoPair();
    highCutState = highCutValue.toStereoPair();
    lowCutState = lowCutValue.toStereoPair();
    for (size_t j = 0; j < lineCount; ++j)
    {
        auto& line = lines[j];
        line.highDampState = damping.highDampState[j].toStereoPair();
        line.lowDampState = damping.lowDampState[j].toStereoPair();
    }
    if (allLinesStored)
        bank.store (linePointers.data());

    // A pitch change that arrived during the block restarts the read positions from where the block left them.
    if (pitchRestarted.exchange (false, std::memory_order_acq_rel))
        restartReadPositions();

    raisePeak (heldPeak[0], peak.left());
    raisePeak (heldPeak[1], peak.right());
    if (heldPeak[0].load (std::memory_order_relaxed) >= 1.0)
        clipped[0].exchange (true, std::memory_order_relaxed);
    if (heldPeak[1].load (std::memory_order_relaxed) >= 1.0)
        clipped[1].exchange (true, std::memory_order_relaxed);
}
