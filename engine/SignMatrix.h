#pragma once

#include <array>
#include <cstddef>

// The unnormalised 8 x 8 Walsh-Hadamard matrix in natural order, applied in place to one channel in three butterfly
// stages: output i is the sum of the inputs j with sign (-1)^popcount(i & j).
inline void applySignMatrix (std::array<double, 8>& values) noexcept
{
    for (std::size_t span = 1; span < 8; span *= 2)
        for (std::size_t start = 0; start < 8; start += 2 * span)
            for (std::size_t i = start; i < start + span; ++i)
            {
                const double sum = values[i] + values[i + span];
                const double difference = values[i] - values[i + span];
                values[i] = sum;
                values[i + span] = difference;
            }
}
