#pragma once

#include "engine/StereoPair.h"

#include <array>

// The unnormalised 8 x 8 Walsh-Hadamard matrix in natural order, applied per channel in three butterfly stages:
// output i is the sum of the inputs j with sign (-1)^popcount(i & j).
inline void applySignMatrix (const std::array<StereoPair, 8>& in, std::array<StereoPair, 8>& out) noexcept
{
    std::array<StereoPair, 8> stage;
    for (size_t i = 0; i < 8; i += 2)
    {
        stage[i] = in[i] + in[i + 1];
        stage[i + 1] = in[i] - in[i + 1];
    }
    for (size_t i = 0; i < 8; i += 4)
        for (size_t j = i; j < i + 2; ++j)
        {
            out[j] = stage[j] + stage[j + 2];
            out[j + 2] = stage[j] - stage[j + 2];
        }
    for (size_t j = 0; j < 4; ++j)
    {
        stage[j] = out[j] + out[j + 4];
        stage[j + 4] = out[j] - out[j + 4];
    }
    out = stage;
}
