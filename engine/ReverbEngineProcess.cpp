#include "engine/ReverbEngine.h"

#include "engine/SignMatrix.h"

#include <cmath>
#include <utility>

namespace
{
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
    const double magnitude = std::abs (value);
    if (magnitude > peak.load (std::memory_order_relaxed))
        peak.store (magnitude, std::memory_order_relaxed);
}
} // namespace

void ReverbEngine::process (const float* const* input, float* const* output, int numSamples)
{
    const juce::ScopedLock scopedLock (lock);
    updateSpread();

    // The rings change size only under the engine lock, which this block holds.
    double* const inputFrames = inputDelay.frames();
    const int inputSize = inputFrames != nullptr ? inputDelay.size : 0;
    int inputIndex = inputDelay.index;

    double* const echoFrames = echo.frames();
    const int echoSize = echoFrames != nullptr ? echo.size : 0;
    int echoIndex = echo.index;
    const StereoPair echoCoefficient = echo.coefficient;

    for (int sample = 0; sample < numSamples; ++sample)
    {
        const StereoPair x { finiteOrSilence (input[0][sample]), finiteOrSilence (input[1][sample]) };

        StereoPair pre = x;
        if (inputSize > 0)
        {
            inputDelay.output = delayFrame (inputFrames, inputSize, inputIndex, x);
            pre = inputDelay.output;
        }

        // Gathered line outputs, then mixed, kept per channel: each value is written and read whole.
        std::array<double, lineCount> left, right;
        for (size_t i = 0; i < lineCount; ++i)
        {
            const StereoPair lineOutput = lines[static_cast<size_t> (lineOrder[i])].output;
            left[i] = lineOutput.left;
            right[i] = lineOutput.right;
        }
        for (size_t i = 0; i < lineCount; ++i)
            left[i] = static_cast<double> (allpassLeft[i].allpass (left[i]));
        for (size_t i = 0; i < lineCount; ++i)
            right[i] = static_cast<double> (allpassRight[i].allpass (right[i]));

        applySignMatrix (left);
        applySignMatrix (right);

        if (lrCross.load (std::memory_order_relaxed))
            std::swap (left[0], right[0]);

        StereoPair sum;
        for (size_t j = 0; j < lineCount; ++j)
        {
            auto& line = lines[j];
            const StereoPair m { left[j], right[j] };
            // A one-pole low-pass (high damping) minus a one-pole low-pass of it: a high-pass (low damping).
            line.highDampState = line.highDampState + line.highDampCoefficient.load() * (m - line.highDampState);
            line.lowDampState = line.lowDampState + line.lowDampCoefficient.load() * (line.highDampState - line.lowDampState);
            const StereoPair lineInput = (line.highDampState - line.lowDampState) * line.decayGain.load() + pre;
            sum = sum + line.processSample (lineInput);
        }

        highCutState = highCutState + highCutCoefficient.load() * (sum - highCutState);
        lowCutState = lowCutState + lowCutCoefficient.load() * (highCutState - lowCutState);
        const StereoPair v = highCutState - lowCutState;

        StereoPair e = v;
        if (echoSize > 0)
        {
            double* frame = echoFrames + 2 * echoIndex;
            e = StereoPair { frame[0], frame[1] } - echoCoefficient * v;
            if (echo.bounce.load (std::memory_order_relaxed))
                std::swap (e.left, e.right);
            echo.output = e;
            const StereoPair stored = echo.feedback.load() * (echoCoefficient * e + v);
            frame[0] = stored.left;
            frame[1] = stored.right;
            if (++echoIndex >= echoSize)
                echoIndex = 0;
        }

        StereoPair wet = (wetGain.load() * wetScale.load()) * (v + echoGain.load() * e);

        if (mono.load (std::memory_order_relaxed))
        {
            const auto middle = static_cast<double> (static_cast<float> ((wet.left + wet.right) * 0.5));
            wet = { middle, middle };
        }

        const StereoPair out = dryEnabled.load (std::memory_order_relaxed) ? wet + dryGain.load() * x : wet;

        output[0][sample] = static_cast<float> (out.left);
        output[1][sample] = static_cast<float> (out.right);

        raisePeak (heldPeak[0], out.left);
        raisePeak (heldPeak[1], out.right);
    }

    inputDelay.index = inputIndex;
    echo.index = echoIndex;

    if (heldPeak[0].load (std::memory_order_relaxed) >= 1.0)
        clipped[0].exchange (true, std::memory_order_relaxed);
    if (heldPeak[1].load (std::memory_order_relaxed) >= 1.0)
        clipped[1].exchange (true, std::memory_order_relaxed);
}
