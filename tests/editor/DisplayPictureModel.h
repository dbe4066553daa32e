#pragma once

#include "editor/DisplayUniformValues.h"

#include <array>

// The display's picture computed on the CPU, step by step as the picture is defined, for comparison with what the
// GPU draws. Each term can be left out, to show that a comparison would notice it missing.
namespace DisplayPictureModel
{
struct Terms
{
    bool background = true;
    bool bursts = true;
    bool stars = true;
    bool lowCut = true;
    bool highCut = true;
    bool lowDamping = true;
    bool highDamping = true;
    bool decayFade = true;
    bool delayEdge = true;
};

// The picture is defined in single precision. A GPU may fuse a multiply and an add; the other two variants show
// where the result depends on such rounding details, so that only points where it does not are compared.
enum class Arithmetic
{
    single,
    singleFused,
    doublePrecision
};

using Rgb = std::array<float, 3>;

// The colour at texture coordinate (s, t): s from 0 at the left edge to 1 at the right, t from 0 at the top edge to
// 1 at the bottom. Not clamped.
Rgb pixel (const DisplayUniformValues& inputs, float displayTime, float s, float t, const Terms& terms = {},
           Arithmetic arithmetic = Arithmetic::single);
} // namespace DisplayPictureModel
