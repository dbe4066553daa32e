#pragma once

#include "engine/StereoPair.h"

#include <cmath>

// Fractional positions in a ring of `ringSize` frames.

// A position far outside the ring, not finite, or one that rounds onto the ring's end when wrapped.
inline double wrapPositionSlowly (double position, double ringSize) noexcept
{
    if (! std::isfinite (position))
        return 0.0;
    position = std::fmod (position, ringSize);
    if (position < 0.0)
        position += ringSize;
    return position < ringSize ? position : 0.0;
}

// Brings a position into [0, ringSize) by adding or subtracting the ring size; one step suffices for the positions
// that occur in practice. A ring of size 0 leaves the position as it is.
inline double wrapPosition (double position, double ringSize) noexcept
{
    if (position >= ringSize)
        position -= ringSize;
    else if (position < 0.0)
        position += ringSize;

    if (position >= 0.0 && position < ringSize)
        return position;
    return ringSize > 0.0 ? wrapPositionSlowly (position, ringSize) : position;
}

// Both positions of a pair brought into [0, ringSize) of a ring that is not empty. One conditional step each way is
// what adding or subtracting the ring size as often as needed comes to for positions within one ring of it, and is
// written so that both channels take it together; any other position takes the slow way.
inline StereoPair wrapPositions (StereoPair position, double ringSize) noexcept
{
    StereoPair wrapped { position.left < 0.0 ? position.left + ringSize : position.left,
                         position.right < 0.0 ? position.right + ringSize : position.right };
    wrapped = { wrapped.left >= ringSize ? wrapped.left - ringSize : wrapped.left,
                wrapped.right >= ringSize ? wrapped.right - ringSize : wrapped.right };
    if (wrapped.left >= 0.0 && wrapped.left < ringSize && wrapped.right >= 0.0 && wrapped.right < ringSize)
        return wrapped;
    return { wrapPositionSlowly (position.left, ringSize), wrapPositionSlowly (position.right, ringSize) };
}

// Positions inside a ring moved forward by less than its size: one step back past the end wraps them. A position
// that was not inside the ring stays outside it, and the next read wraps it the slow way.
inline StereoPair advancePositions (StereoPair position, double step, double ringSize) noexcept
{
    const StereoPair moved = position + step;
    return { moved.left >= ringSize ? moved.left - ringSize : moved.left,
             moved.right >= ringSize ? moved.right - ringSize : moved.right };
}
