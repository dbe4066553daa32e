#pragma once

#include <array>

// The unnormalised 8 x 8 Walsh-Hadamard matrix in natural order, applied in place to one channel in three butterfly
// stages: output i is the sum of the inputs j with sign (-1)^popcount(i & j). A value may be a double or any type
// with + and - that act element by element, such as both channels of a pair.
template <typename Value>
void applySignMatrix (std::array<Value, 8>& v) noexcept
{
    const auto butterfly = [] (Value& a, Value& b)
    {
        const Value sum = a + b;
        b = a - b;
        a = sum;
    };
    butterfly (v[0], v[1]);
    butterfly (v[2], v[3]);
    butterfly (v[4], v[5]);
    butterfly (v[6], v[7]);
    butterfly (v[0], v[2]);
    butterfly (v[1], v[3]);
    butterfly (v[4], v[6]);
    butterfly (v[5], v[7]);
    butterfly (v[0], v[4]);
    butterfly (v[1], v[5]);
    butterfly (v[2], v[6]);
    butterfly (v[3], v[7]);
}
