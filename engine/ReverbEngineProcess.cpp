#include "engine/ReverbEngine.h"

#include "engine/SignMatrix.h"
#include "engine/TailLineBank.h"

#include <cmath>
#include <utility>

namespace
{
using LineValues = std::array<double, ReverbEngine::lineCount>;

// A ring used as a plain delay: returns the oldest frame and stores the new one in its place.
StereoPair delayFrame (double* frames, int size, int& index, StereoPair input) noexcept
{
    double* frame = frames + 2 * index;
    const StereoPair oldest { frame[0], frame[1] };
    frame[0] = input.left;
    frame[1] = input.right;
    if (++index >= size)
        index = 0;
    return oldest;
}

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

// The per-line settings and damping states of one channel, for the block.
struct LineChannel
{
    LineValues highDampCoefficient, lowDampCoefficient, decayGain, highDampState, lowDampState;

    // The two damping filters and the decay gain of every line, with the delayed input added: each line's input.
    void damp (const LineValues& mixed, double pre, LineValues& lineInput) noexcept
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
    StereoPair inputOutput = inputDelay.output;

    double* const echoFrames = echo.frames();
    const int echoSize = echoFrames != nullptr ? echo.size : 0;
    int echoIndex = echo.index;
    StereoPair echoOutput = echo.output;
    const StereoPair echoCoefficient = echo.coefficient;
    const StereoPair echoFeedback = echo.feedback.load();
    const bool bounce = echo.bounce.load (std::memory_order_relaxed);

    const bool cross = lrCross.load (std::memory_order_relaxed);
    const bool monoOut = mono.load (std::memory_order_relaxed);
    const bool addDry = dryEnabled.load (std::memory_order_relaxed);
    const StereoPair dry = dryGain.load();
    const StereoPair wetFactor = wetGain.load() * wetScale.load();
    const StereoPair echoLevel = echoGain.load();
    const StereoPair highCut = highCutCoefficient.load();
    const StereoPair lowCut = lowCutCoefficient.load();
    StereoPair highCutValue = highCutState, lowCutValue = lowCutState;

    const auto order = lineOrder;
    std::array<TailLine*, lineCount> linePointers;
    LineChannel left, right;
    LineValues outputLeft, outputRight;
    bool allLinesStored = true;
    for (size_t j = 0; j < lineCount; ++j)
    {
        auto& line = lines[j];
        linePointers[j] = &line;
        const auto high = line.highDampCoefficient.load(), low = line.lowDampCoefficient.load(), gain = line.decayGain.load();
        left.highDampCoefficient[j] = high.left;
        right.highDampCoefficient[j] = high.right;
        left.lowDampCoefficient[j] = low.left;
        right.lowDampCoefficient[j] = low.right;
        left.decayGain[j] = gain.left;
        right.decayGain[j] = gain.right;
        left.highDampState[j] = line.highDampState.left;
        right.highDampState[j] = line.highDampState.right;
        left.lowDampState[j] = line.lowDampState.left;
        right.lowDampState[j] = line.lowDampState.right;
        outputLeft[j] = line.output.left;
        outputRight[j] = line.output.right;
        allLinesStored = allLinesStored && line.hasStorage() && line.size.load (std::memory_order_relaxed) > 0;
    }

    // Before the first prepare, or after a failed allocation, a line without storage stands still; such blocks take
    // the lines one at a time.
    TailLineBank<lineCount> bank;
    if (allLinesStored)
        bank.load (linePointers.data());

    double peakLeft = 0.0, peakRight = 0.0;

    for (int sample = 0; sample < numSamples; ++sample)
    {
        const StereoPair x { finiteOrSilence (input[0][sample]), finiteOrSilence (input[1][sample]) };

        StereoPair pre = x;
        if (inputSize > 0)
        {
            inputOutput = delayFrame (inputFrames, inputSize, inputIndex, x);
            pre = inputOutput;
        }

        // Gathered line outputs, then mixed, kept per channel.
        LineValues mixedLeft, mixedRight;
        for (size_t i = 0; i < lineCount; ++i)
        {
            mixedLeft[i] = outputLeft[static_cast<size_t> (order[i])];
            mixedRight[i] = outputRight[static_cast<size_t> (order[i])];
        }
        for (size_t i = 0; i < lineCount; ++i)
            mixedLeft[i] = static_cast<double> (allpassLeft[i].allpass (mixedLeft[i]));
        for (size_t i = 0; i < lineCount; ++i)
            mixedRight[i] = static_cast<double> (allpassRight[i].allpass (mixedRight[i]));

        applySignMatrix (mixedLeft);
        applySignMatrix (mixedRight);

        if (cross)
            std::swap (mixedLeft[0], mixedRight[0]);

        LineValues inputLeft, inputRight;
        left.damp (mixedLeft, pre.left, inputLeft);
        right.damp (mixedRight, pre.right, inputRight);

        if (allLinesStored)
        {
            bank.step (linePointers.data(), inputLeft, inputRight);
            outputLeft = bank.outputLeft;
            outputRight = bank.outputRight;
        }
        else
        {
            for (size_t j = 0; j < lineCount; ++j)
            {
                const StereoPair lineOutput = lines[j].processSample ({ inputLeft[j], inputRight[j] });
                outputLeft[j] = lineOutput.left;
                outputRight[j] = lineOutput.right;
            }
        }

        // Summed line by line, in order.
        StereoPair sum;
        for (size_t j = 0; j < lineCount; ++j)
            sum = sum + StereoPair { outputLeft[j], outputRight[j] };

        highCutValue = highCutValue + highCut * (sum - highCutValue);
        lowCutValue = lowCutValue + lowCut * (highCutValue - lowCutValue);
        const StereoPair v = highCutValue - lowCutValue;

        StereoPair e = v;
        if (echoSize > 0)
        {
            double* frame = echoFrames + 2 * echoIndex;
            e = StereoPair { frame[0], frame[1] } - echoCoefficient * v;
            if (bounce)
                std::swap (e.left, e.right);
            echoOutput = e;
            const StereoPair stored = echoFeedback * (echoCoefficient * e + v);
            frame[0] = stored.left;
            frame[1] = stored.right;
            if (++echoIndex >= echoSize)
                echoIndex = 0;
        }

        StereoPair wet = wetFactor * (v + echoLevel * e);

        if (monoOut)
        {
            const auto middle = static_cast<double> (static_cast<float> ((wet.left + wet.right) * 0.5));
            wet = { middle, middle };
        }

        const StereoPair out = addDry ? wet + dry * x : wet;

        output[0][sample] = static_cast<float> (out.left);
        output[1][sample] = static_cast<float> (out.right);

        // A value that is not a number compares false and leaves the peak alone.
        const double magnitudeLeft = std::abs (out.left), magnitudeRight = std::abs (out.right);
        peakLeft = magnitudeLeft > peakLeft ? magnitudeLeft : peakLeft;
        peakRight = magnitudeRight > peakRight ? magnitudeRight : peakRight;
    }

    inputDelay.index = inputIndex;
    inputDelay.output = inputOutput;
    echo.index = echoIndex;
    echo.output = echoOutput;
    highCutState = highCutValue;
    lowCutState = lowCutValue;
    for (size_t j = 0; j < lineCount; ++j)
    {
        auto& line = lines[j];
        line.highDampState = { left.highDampState[j], right.highDampState[j] };
        line.lowDampState = { left.lowDampState[j], right.lowDampState[j] };
    }
    if (allLinesStored)
        bank.store (linePointers.data());

    // A pitch change that arrived during the block restarts the read positions from where the block left them.
    if (pitchRestarted.exchange (false, std::memory_order_acq_rel))
        restartReadPositions();

    raisePeak (heldPeak[0], peakLeft);
    raisePeak (heldPeak[1], peakRight);
    if (heldPeak[0].load (std::memory_order_relaxed) >= 1.0)
        clipped[0].exchange (true, std::memory_order_relaxed);
    if (heldPeak[1].load (std::memory_order_relaxed) >= 1.0)
        clipped[1].exchange (true, std::memory_order_relaxed);
}
