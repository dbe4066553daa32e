/*
 * Implements the custom range mappings: a beat scale with fractions of a beat below the half point
 * and whole beats above it, and decibel scales over linear or squared proportions of the top's
 * amplitude.
 */
#include "processor/ParameterConversions.h"

#include <algorithm>
#include <cmath>

namespace
{
// log2(10) / 20 in single precision: 2^(dB * k) is 10^(dB / 20).
constexpr float log2TenOver20 = 0.166096404f;

float amplitudeFromDecibels (float decibels) { return std::exp2 (decibels * log2TenOver20); }

// Full-scale amplitude of a range's top; a top at the silence floor has none.
float rangeTopAmplitude (float end) { return end > -100.0f ? amplitudeFromDecibels (end) : 0.0f; }

float decibelsOrFloor (float start, float amplitude)
{
    return amplitude > 0.0f ? std::max (start, 20.0f * std::log10 (amplitude)) : start;
}
} // namespace

float beatsFromProportion (float, float end, float proportion)
{
    const float step = std::floor (proportion * end);
    const float half = end * 0.5f;
    // With end 30 (half 15): proportion 0 gives 1.5/16 = 0.09375 beats, 0.4 gives step 12 and
    // 1.5/4 = 0.375, 0.5 gives 1 beat and 1 gives 16.
    return step >= half ? (1.0f - half) + step : 1.5f / ((half + 1.0f) - step);
}

float beatsToProportion (float, float end, float beats)
{
    // The inverse: 0.375 beats is 1 − 4 = −3 steps, and (15 − 3)/30 = 0.4.
    const float steps = beats < 1.0f ? 1.0f - 1.5f / beats : beats - 1.0f;
    return (0.5f * end + steps) / end;
}

float decibelsFromAmplitude (float start, float end, float proportion)
{
    return decibelsOrFloor (start, proportion * rangeTopAmplitude (end));
}

float decibelsToAmplitude (float start, float end, float decibels)
{
    const float amplitude = decibels > start ? amplitudeFromDecibels (decibels) : 0.0f;
    return amplitude / amplitudeFromDecibels (end);
}

float decibelsFromRootAmplitude (float start, float end, float proportion)
{
    // With a 0 dB top, proportion 0.5 gives amplitude 0.25 and so about −12 dB; proportion 0 gives
    // the start.
    return decibelsOrFloor (start, proportion * proportion * rangeTopAmplitude (end));
}

float decibelsToRootAmplitude (float start, float end, float decibels)
{
    return std::sqrt (decibelsToAmplitude (start, end, decibels));
}

double linearGainFromDecibels (float decibels)
{
    return decibels > -100.0f ? std::exp2 (double (decibels) * 0.16609640474436813) : 0.0;
}
