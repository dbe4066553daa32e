#pragma once

#include <array>

// The parameter identifiers. They name each parameter for the host and are the attribute names of the state
// element, of program files and of the factory presets.
namespace ParameterIds
{
inline constexpr const char* highCut = "parHighCut";
inline constexpr const char* decay = "parDecay";
inline constexpr const char* echoDelay = "parEchoDelay";
inline constexpr const char* echoDelayBeats = "parEchoDelayBPM";
inline constexpr const char* echoFeedback = "parEchoFeedback";
inline constexpr const char* echoBounce = "parEchoBounce";
inline constexpr const char* mono = "parMono";
inline constexpr const char* lrCross = "parLRCross";
inline constexpr const char* echoGain = "parEchoGain";
inline constexpr const char* lowCut = "parLowCut";
inline constexpr const char* spread = "parSpread";
inline constexpr const char* pitch = "parPitch";
inline constexpr const char* inputDelay = "parTarnDelay";
inline constexpr const char* lowDamp = "parLowDamp";
inline constexpr const char* highDamp = "parHighDamp";
inline constexpr const char* dry = "parDry";
inline constexpr const char* wet = "parWet";
inline constexpr const char* dryToggle = "parDryToggle";
inline constexpr const char* beats = "parBeats";
inline constexpr const char* animate = "parAnimate";
inline constexpr const char* category = "parCategory";

// Creation order: the host's parameter index, the attribute order of the state element and the order in which
// a program applies its values.
inline constexpr std::array<const char*, 21> inOrder {
    highCut, decay,    echoDelay, echoDelayBeats, echoFeedback, echoBounce, mono,
    lrCross, echoGain, lowCut,    spread,         pitch,        inputDelay, lowDamp,
    highDamp, dry,     wet,       dryToggle,      beats,        animate,    category,
};
} // namespace ParameterIds
