#pragma once

#include <algorithm>
#include <vector>

namespace BenchmarkSupport
{
// The machine is shared: with --benchmark_repetitions the smallest figure is the least disturbed one.
inline double smallest (const std::vector<double>& values) { return *std::min_element (values.begin(), values.end()); }
} // namespace BenchmarkSupport
