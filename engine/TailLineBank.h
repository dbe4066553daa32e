#pragma once

#include "engine/RingPosition.h"
#include "engine/TailLine.h"

#include <array>
#include <cstddef>

// A working copy of the state that a group of tail lines changes every sample, held per channel in arrays. The
// engine loads its eight lines into one at the start of a block, steps them all at once per sample and stores them
// back at the end: the lines' arithmetic is independent, so laid out side by side much of it runs two lines per SSE2
// instruction, and values held here for the block need no reloading around the allpass locks. Each channel of each
// line computes exactly what a line computes alone, in the same order.
template <size_t count>
struct TailLineBank
{
    using Values = std::array<double, count>;

    // Every line must have storage.
    void load (TailLine* const* lines) noexcept
    {
        for (size_t j = 0; j < count; ++j)
        {
            auto& line = *lines[j];
            frames[j] = static_cast<double*> (line.storage.getData());
            ringFrames[j] = line.size.load (std::memory_order_relaxed);
            ringSize[j] = static_cast<double> (ringFrames[j]);
            writeIndex[j] = line.writeIndex.load (std::memory_order_relaxed);
            pitchRatio[j] = line.pitchRatio.load (std::memory_order_relaxed);
            split (line.lfoSin, lfoSinLeft, lfoSinRight, j);
            split (line.lfoCos, lfoCosLeft, lfoCosRight, j);
            split (line.rotationCos, rotationCosLeft, rotationCosRight, j);
            split (line.rotationSin, rotationSinLeft, rotationSinRight, j);
            split (line.readPosition.load(), readLeft, readRight, j);
            split (line.output, outputLeft, outputRight, j);
            modulationLeft[j] = line.modulation.left;
            modulationRight[j] = line.modulation.right;
            transitions = transitions || line.fade > 0.0 || (line.fade == 0.0 && line.pendingChange);
        }
    }

    // The fade, target and pending state changes only while a transition runs, so it stays in the lines.
    void store (TailLine* const* lines) const noexcept
    {
        for (size_t j = 0; j < count; ++j)
        {
            auto& line = *lines[j];
            line.writeIndex.store (writeIndex[j], std::memory_order_relaxed);
            line.lfoSin = { lfoSinLeft[j], lfoSinRight[j] };
            line.lfoCos = { lfoCosLeft[j], lfoCosRight[j] };
            line.readPosition.store ({ readLeft[j], readRight[j] });
            line.output = { outputLeft[j], outputRight[j] };
            line.modulation = { modulationLeft[j], modulationRight[j] };
        }
    }

    // One sample of every line: the input frames go in, the read-outs land in outputLeft and outputRight.
    void step (TailLine* const* lines, const Values& inputLeft, const Values& inputRight) noexcept
    {
        for (size_t j = 0; j < count; ++j)
        {
            const double s = lfoSinLeft[j], c = lfoCosLeft[j];
            lfoSinLeft[j] = s * rotationCosLeft[j] + c * rotationSinLeft[j];
            lfoCosLeft[j] = c * rotationCosLeft[j] - s * rotationSinLeft[j];
            modulationLeft[j] = 13.7 * lfoSinLeft[j];
        }
        for (size_t j = 0; j < count; ++j)
        {
            const double s = lfoSinRight[j], c = lfoCosRight[j];
            lfoSinRight[j] = s * rotationCosRight[j] + c * rotationSinRight[j];
            lfoCosRight[j] = c * rotationCosRight[j] - s * rotationSinRight[j];
            modulationRight[j] = 13.7 * lfoSinRight[j];
        }

        Values currentLeft, currentRight;
        readInterpolated (readLeft, readRight, currentLeft, currentRight);

        for (size_t j = 0; j < count; ++j)
        {
            const double moved = readLeft[j] + pitchRatio[j];
            readLeft[j] = moved - stepBack (moved, ringSize[j]);
        }
        for (size_t j = 0; j < count; ++j)
        {
            const double moved = readRight[j] + pitchRatio[j];
            readRight[j] = moved - stepBack (moved, ringSize[j]);
        }

        outputLeft = currentLeft;
        outputRight = currentRight;

        // Transitions are rare and run per line, as a line alone runs them. Only the spread update, before a block,
        // starts one, so a block that begins without any runs none.
        for (size_t j = 0; transitions && j < count; ++j)
        {
            auto& line = *lines[j];
            if (line.fade > 0.0)
                stepTransition (line, j, currentLeft[j], currentRight[j]);
            if (line.fade == 0.0 && line.pendingChange)
            {
                line.pendingChange = false;
                line.targetPosition = positionForLengths (j, line.pendingLengths);
                line.fade = 1.0;
            }
        }

        for (size_t j = 0; j < count; ++j)
        {
            double* frame = frames[j] + 2 * static_cast<size_t> (writeIndex[j]);
            frame[0] = inputLeft[j];
            frame[1] = inputRight[j];
        }
        for (size_t j = 0; j < count; ++j)
        {
            const int moved = writeIndex[j] + 1;
            writeIndex[j] = moved - (moved >= ringFrames[j] ? ringFrames[j] : 0);
        }
    }

    std::array<double*, count> frames {};
    std::array<int, count> ringFrames {}, writeIndex {};
    Values ringSize {}, pitchRatio {};
    Values lfoSinLeft {}, lfoSinRight {}, lfoCosLeft {}, lfoCosRight {};
    Values rotationCosLeft {}, rotationCosRight {}, rotationSinLeft {}, rotationSinRight {};
    Values modulationLeft {}, modulationRight {};
    Values readLeft {}, readRight {};
    Values outputLeft {}, outputRight {};
    bool transitions = false;

private:
    // The conditional steps of RingPosition.h as a choice of the amount to add or subtract, which needs no branch:
    // x − (+0) and x + (−0) are x exactly, signed zeros included, so the results are those of the conditional steps.
    static double stepBack (double position, double ringSize) noexcept { return position >= ringSize ? ringSize : 0.0; }
    static double stepForward (double position, double ringSize) noexcept { return position < 0.0 ? ringSize : -0.0; }

    static void split (StereoPair pair, Values& left, Values& right, size_t j) noexcept
    {
        left[j] = pair.left;
        right[j] = pair.right;
    }

    StereoPair positionForLengths (size_t j, StereoPair lengths) const noexcept
    {
        const auto write = static_cast<double> (writeIndex[j]);
        return { wrapPosition (write - lengths.left, ringSize[j]), wrapPosition (write - lengths.right, ringSize[j]) };
    }

    // Linear interpolation between the frames at trunc(p) and the next one, p being the position plus the
    // modulation wrapped into the ring: wrapPositions and advancePositions of RingPosition.h, line by line.
    void readInterpolated (const Values& left, const Values& right, Values& resultLeft, Values& resultRight) const noexcept
    {
        Values positionLeft, positionRight, wrappedLeft, wrappedRight;
        for (size_t j = 0; j < count; ++j)
            positionLeft[j] = left[j] + modulationLeft[j];
        for (size_t j = 0; j < count; ++j)
            positionRight[j] = right[j] + modulationRight[j];
        wrapOnce (positionLeft, wrappedLeft);
        wrapOnce (positionRight, wrappedRight);

        long outside = 0;
        for (size_t j = 0; j < count; ++j)
            outside |= (wrappedLeft[j] >= 0.0 ? 0 : 1) | (wrappedLeft[j] < ringSize[j] ? 0 : 1)
                       | (wrappedRight[j] >= 0.0 ? 0 : 1) | (wrappedRight[j] < ringSize[j] ? 0 : 1);
        if (outside != 0)
        {
            for (size_t j = 0; j < count; ++j)
            {
                const StereoPair p = wrapPositions ({ positionLeft[j], positionRight[j] }, ringSize[j]);
                wrappedLeft[j] = p.left;
                wrappedRight[j] = p.right;
            }
        }

        interpolate (wrappedLeft, 0, resultLeft);
        interpolate (wrappedRight, 1, resultRight);
    }

    void wrapOnce (const Values& position, Values& wrapped) const noexcept
    {
        for (size_t j = 0; j < count; ++j)
        {
            const double raised = position[j] + stepForward (position[j], ringSize[j]);
            wrapped[j] = raised - stepBack (raised, ringSize[j]);
        }
    }

    // One channel (0 left, 1 right) of every line, at positions inside the ring.
    void interpolate (const Values& p, size_t channel, Values& result) const noexcept
    {
        std::array<int, count> first, second;
        Values fraction, a, b;
        for (size_t j = 0; j < count; ++j)
        {
            const double next = p[j] + 1.0;
            first[j] = static_cast<int> (p[j]);
            second[j] = static_cast<int> (next - stepBack (next, ringSize[j]));
            fraction[j] = p[j] - static_cast<double> (first[j]);
        }
        for (size_t j = 0; j < count; ++j)
        {
            a[j] = frames[j][2 * static_cast<size_t> (first[j]) + channel];
            b[j] = frames[j][2 * static_cast<size_t> (second[j]) + channel];
        }
        for (size_t j = 0; j < count; ++j)
            result[j] = (1.0 - fraction[j]) * a[j] + fraction[j] * b[j];
    }

    void stepTransition (TailLine& line, size_t j, double currentLeft, double currentRight) noexcept
    {
        const double ring = ringSize[j];
        const StereoPair q = wrapPositions (line.targetPosition + StereoPair { modulationLeft[j], modulationRight[j] }, ring);
        const StereoPair next = advancePositions (q, 1.0, ring);
        const int left0 = static_cast<int> (q.left), right0 = static_cast<int> (q.right);
        const int left1 = static_cast<int> (next.left), right1 = static_cast<int> (next.right);
        const StereoPair fraction = q - StereoPair { static_cast<double> (left0), static_cast<double> (right0) };
        const double* f = frames[j];
        const StereoPair target = (StereoPair { 1.0, 1.0 } - fraction) * StereoPair { f[2 * left0], f[2 * right0 + 1] }
                                  + fraction * StereoPair { f[2 * left1], f[2 * right1 + 1] };
        line.targetOutput = target;

        // Linear crossfade from the old read position to the new one over the transition.
        const double fade = line.fade;
        outputLeft[j] = fade * currentLeft + (1.0 - fade) * target.left;
        outputRight[j] = fade * currentRight + (1.0 - fade) * target.right;
        line.targetPosition = advancePositions (line.targetPosition, 1.0, ring);
        line.fade -= line.fadeStep;
        if (line.fade <= 0.0)
        {
            line.fade = 0.0;
            readLeft[j] = line.targetPosition.left;
            readRight[j] = line.targetPosition.right;
        }
    }
};
