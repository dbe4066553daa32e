#pragma once

#include "engine/PackedPair.h"
#include "engine/RingPosition.h"
#include "engine/TailLine.h"

#include <array>
#include <cstddef>

// A working copy of the state that a group of tail lines changes every sample, each line's two channels packed
// into one PackedPair. The engine loads its eight lines into one at the start of a block, steps them all at once per
// sample and stores them back at the end: values held here for the block need no reloading from the lines, and each
// line's left and right run through the same instructions. Each channel of each line computes exactly what a line
// computes alone, in the same order.
template <size_t count>
struct TailLineBank
{
    // Every line must have storage.
    void load (TailLine* const* lines) noexcept
    {
        for (size_t j = 0; j < count; ++j)
        {
            auto& line = *lines[j];
            frames[j] = static_cast<double*> (line.storage.getData());
            ringFrames[j] = line.size.load (std::memory_order_relaxed);
            writeIndex[j] = line.writeIndex.load (std::memory_order_relaxed);
            ringSize[j] = PackedPair::both (static_cast<double> (ringFrames[j]));
            pitchRatio[j] = PackedPair::both (line.pitchRatio.load (std::memory_order_relaxed));
            lfoSin[j] = PackedPair::from (line.lfoSin);
            lfoCos[j] = PackedPair::from (line.lfoCos);
            rotationCos[j] = PackedPair::from (line.rotationCos);
            rotationSin[j] = PackedPair::from (line.rotationSin);
            readPosition[j] = PackedPair::from (line.readPosition.load());
            output[j] = PackedPair::from (line.output);
            modulation[j] = PackedPair::from (line.modulation);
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
            line.lfoSin = lfoSin[j].toStereoPair();
            line.lfoCos = lfoCos[j].toStereoPair();
            line.readPosition.store (readPosition[j].toStereoPair());
            line.output = output[j].toStereoPair();
            line.modulation = modulation[j].toStereoPair();
        }
    }

    // One sample of every line: the input frames go in, the read-outs land in `output`.
    void step (TailLine* const* lines, const PackedPair* input) noexcept
    {
        read (lines);
        write (input);
    }

    // The first half of a sample: each line's read-out into `output`, its read position moved on and its
    // transition. It needs nothing of the sample's input, so a caller may run it before that input is known; write
    // must follow it, so that the read finds the frames as a line alone would.
    void read (TailLine* const* lines) noexcept
    {
        for (size_t j = 0; j < count; ++j)
        {
            const PackedPair s = lfoSin[j], c = lfoCos[j];
            lfoSin[j] = s * rotationCos[j] + c * rotationSin[j];
            lfoCos[j] = c * rotationCos[j] - s * rotationSin[j];
            modulation[j] = PackedPair::both (13.7) * lfoSin[j];

            const PackedPair current = readInterpolated (j, readPosition[j] + modulation[j]);
            readPosition[j] = PackedPair::stepBack (readPosition[j] + pitchRatio[j], ringSize[j]);
            output[j] = current;

            // Transitions are rare and only the spread update, before a block, starts one, so a block that begins
            // without any runs none.
            if (transitions)
                stepTransition (*lines[j], j, current);
        }
    }

    // The second half of a sample: the input frames go in and the write indexes move on.
    void write (const PackedPair* input) noexcept
    {
        for (size_t j = 0; j < count; ++j)
        {
            input[j].storeTo (frames[j] + 2 * static_cast<size_t> (writeIndex[j]));
            const int moved = writeIndex[j] + 1;
            writeIndex[j] = moved - (moved >= ringFrames[j] ? ringFrames[j] : 0);
        }
    }

    std::array<double*, count> frames {};
    std::array<int, count> ringFrames {}, writeIndex {};
    std::array<PackedPair, count> ringSize {}, pitchRatio {};
    std::array<PackedPair, count> lfoSin {}, lfoCos {}, rotationCos {}, rotationSin {}, modulation {};
    std::array<PackedPair, count> readPosition {}, output {};
    bool transitions = false;

private:
    // Linear interpolation between the frames at trunc(p) and the next one, p being the modulated position wrapped
    // into the ring: wrapPositions and advancePositions of RingPosition.h, as choices of the amount to add or subtract.
    PackedPair readInterpolated (size_t j, PackedPair position) const noexcept
    {
        const PackedPair ring = ringSize[j];
        PackedPair p = PackedPair::stepBack (PackedPair::stepForward (position, ring), ring);
        if (! PackedPair::bothWithin (p, ring))
            p = PackedPair::from (wrapPositions (position.toStereoPair(), ring.left()));

        int firstLeft, firstRight, secondLeft, secondRight;
        const PackedPair fraction = p - PackedPair::truncate (p, firstLeft, firstRight);
        PackedPair::truncate (PackedPair::stepBack (p + PackedPair::both (1.0), ring), secondLeft, secondRight);
        const double* f = frames[j];
        const PackedPair a = PackedPair::of (f[2 * static_cast<size_t> (firstLeft)], f[2 * static_cast<size_t> (firstRight) + 1]);
        const PackedPair b = PackedPair::of (f[2 * static_cast<size_t> (secondLeft)], f[2 * static_cast<size_t> (secondRight) + 1]);
        return (PackedPair::both (1.0) - fraction) * a + fraction * b;
    }

    StereoPair positionForLengths (size_t j, StereoPair lengths) const noexcept
    {
        const auto write = static_cast<double> (writeIndex[j]);
        const double ring = ringSize[j].left();
        return { wrapPosition (write - lengths.left, ring), wrapPosition (write - lengths.right, ring) };
    }

    // A running length transition crossfades from the old read position to the new one; a change that waited for it
    // starts when it ends.
    void stepTransition (TailLine& line, size_t j, PackedPair current) noexcept
    {
        if (line.fade > 0.0)
        {
            const double ring = ringSize[j].left();
            const PackedPair target = readInterpolated (j, PackedPair::from (line.targetPosition) + modulation[j]);
            line.targetOutput = target.toStereoPair();

            // Linear crossfade from the old read position to the new one over the transition.
            const PackedPair fade = PackedPair::both (line.fade);
            output[j] = fade * current + (PackedPair::both (1.0) - fade) * target;
            line.targetPosition = advancePositions (line.targetPosition, 1.0, ring);
            line.fade -= line.fadeStep;
            if (line.fade <= 0.0)
            {
                line.fade = 0.0;
                readPosition[j] = PackedPair::from (line.targetPosition);
            }
        }
        if (line.fade == 0.0 && line.pendingChange)
        {
            line.pendingChange = false;
            line.targetPosition = positionForLengths (j, line.pendingLengths);
            line.fade = 1.0;
        }
    }
};
