#pragma once

// Conversion functions of the parameter ranges that are neither linear nor skewed. Each takes the range's start,
// its end and the value to convert, all in single precision, as juce::NormalisableRange calls them.

// Echo length in beats: the lower half of the proportion gives fractions of a beat, the upper half whole beats.
float beatsFromProportion (float start, float end, float proportion);
float beatsToProportion (float start, float end, float beats);

// Decibels over a linear amplitude proportion (dry level).
float decibelsFromAmplitude (float start, float end, float proportion);
float decibelsToAmplitude (float start, float end, float decibels);

// Decibels over the square root of the amplitude, which spreads the quiet end of the control (wet and echo levels).
float decibelsFromRootAmplitude (float start, float end, float proportion);
float decibelsToRootAmplitude (float start, float end, float decibels);

// The linear gain the engine takes for a level in decibels: 10^(dB / 20) in double precision, -100 dB and below
// being silence.
double linearGainFromDecibels (float decibels);
