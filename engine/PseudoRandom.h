#pragma once

// The engine's pseudo-random sequence: the fractional part of the squared state, the state moved back to 19 plus
// that fraction. Every stage restarts it from the seed and skips a fixed number of steps, so it draws the same
// numbers each time it runs.
struct PseudoRandom
{
    static constexpr double seed = 19.19191919191919;

    // One step; the draw lies in [0, 1).
    static double next (double& state) noexcept
    {
        const double squared = state * state;
        const double draw = squared - static_cast<double> (static_cast<int> (squared));
        state = draw + 19.0;
        return draw;
    }

    static void restart (double& state, int discardedSteps) noexcept
    {
        state = seed;
        for (int step = 0; step < discardedSteps; ++step)
            next (state);
    }
};
