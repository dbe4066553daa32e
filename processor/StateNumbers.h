#pragma once

#include <juce_core/juce_core.h>

// Numbers stored as text in a state element. The texts come from outside, and the framework's own conversions
// overflow on long exponents and on integers past the int range; these read every text in bounded time without
// overflow, and give the framework's results for every text it reads without overflowing.

// The integer at the start of the text: optional blanks and sign, then decimal digits; 0 without digits. A value
// past the int range is held at its end.
int readStateInteger (const juce::String& text);

// The number at the start of the text: optional blanks and sign, then decimal digits with an optional point and
// exponent, or "nan" or "inf"; 0 when the text starts with no number.
double readStateNumber (const juce::String& text);
