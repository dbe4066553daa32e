/*
 * Turns the processor's parameter values into the shader's inputs for one frame, scaling each into
 * the range the display works in; a parameter the state lacks leaves that field's default.
 */
#include "editor/DisplayUniformValues.h"

#include "processor/ParameterIds.h"

#include <cmath>

namespace
{
// Calls use with the parameter's current plain value, if the state has that parameter.
template <typename Use>
void withValue (const juce::AudioProcessorValueTreeState& parameters, const char* parameterID, Use&& use)
{
    // getRawParameterValue gives null for an unknown identifier; a relaxed load suffices because
    // only this one float is read.
    if (const auto* value = parameters.getRawParameterValue (parameterID))
        use (value->load (std::memory_order_relaxed));
}
} // namespace

DisplayUniformValues
    DisplayUniformValues::fromParameters (const juce::AudioProcessorValueTreeState& parameters) noexcept
{
    DisplayUniformValues v;

    // Example: 120 s gives 1.5 × 1.0^0.4 = 1.5; 15 s gives 1.5 × 0.125^0.4 ≈ 0.65.
    withValue (parameters, ParameterIds::decay, [&] (float seconds)
               { v.decaySpread.x = 1.5f * std::pow (seconds * 0.008333334f, 0.4f); });
    // Both cut frequencies share one scale: 2300 Hz gives 0.1.
    withValue (parameters, ParameterIds::lowCut, [&] (float hz) { v.filters.x = hz * 4.347826e-05f; });
    withValue (parameters, ParameterIds::highCut, [&] (float hz) { v.filters.y = hz * 4.347826e-05f; });
    withValue (parameters, ParameterIds::spread, [&] (float spread) { v.decaySpread.y = spread; });
    withValue (parameters, ParameterIds::lowDamp, [&] (float damping) { v.dampingLH.x = damping; });
    withValue (parameters, ParameterIds::highDamp, [&] (float damping) { v.dampingLH.y = damping; });
    // Half the square root of the delay in seconds: 250 ms gives 0.5 × 0.5 = 0.25.
    withValue (parameters, ParameterIds::inputDelay, [&] (float ms) { v.delay = 0.5f * std::sqrt (ms * 0.001f); });

    return v;
}
