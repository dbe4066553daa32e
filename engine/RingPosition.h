#pragma once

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
