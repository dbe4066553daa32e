#include "processor/StateNumbers.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace
{
bool isBlank (char c) { return c == ' ' || (c >= 9 && c <= 13); }
bool isDigit (char c) { return c >= '0' && c <= '9'; }
bool isLetter (char c, char lowerCase) { return c == lowerCase || c == lowerCase - ('a' - 'A'); }

const char* skipBlanks (const char* p)
{
    while (isBlank (*p))
        ++p;
    return p;
}

// The framework keeps this many significant digits and leaves the rounding to the C library.
constexpr int maximumSignificantDigits = 18;

// Past these, a double is infinite or zero whatever the digits.
constexpr std::int64_t largestExponent = std::numeric_limits<double>::max_exponent10 + 1;
constexpr std::int64_t smallestExponent = std::numeric_limits<double>::min_exponent10 - 1;

// Far beyond any exponent a double can use, and far below the int64 range when added to a digit count.
constexpr std::int64_t exponentLimit = std::int64_t (1) << 40;
} // namespace

int readStateInteger (const juce::String& text)
{
    const char* p = skipBlanks (text.toRawUTF8());
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    // Past the int range the value only has to be known to be past it.
    constexpr std::int64_t beyondRange = std::int64_t (std::numeric_limits<int>::max()) + 2;
    std::int64_t value = 0;
    for (; isDigit (*p); ++p)
        value = std::min (value * 10 + (*p - '0'), beyondRange);

    if (negative)
        value = -value;
    return int (juce::jlimit<std::int64_t> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value));
}

// Reads the text the way the framework does: at most 18 significant digits, with the digits dropped before the
// point counted in the exponent. Those digits and the exponent are written again as a short number, which the
// framework then converts; only the exponent arithmetic, which overflows in the framework, is done here.
double readStateNumber (const juce::String& text)
{
    const char* p = skipBlanks (text.toRawUTF8());
    std::string shortForm;

    const bool negative = *p == '-';
    if (negative)
        shortForm += '-';
    if (*p == '-' || *p == '+')
        ++p;

    if (isLetter (*p, 'n'))
        return isLetter (p[1], 'a') && isLetter (p[2], 'n') ? std::numeric_limits<double>::quiet_NaN() : 0.0;

    if (isLetter (*p, 'i'))
    {
        if (! (isLetter (p[1], 'n') && isLetter (p[2], 'f')))
            return 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }

    int significantDigits = 0;
    std::int64_t droppedDigits = 0;
    bool pointFound = false, leadingZeros = false;
    for (;; ++p)
    {
        if (isDigit (*p))
        {
            if (significantDigits >= maximumSignificantDigits)
            {
                if (! pointFound)
                    ++droppedDigits;
                continue;
            }
            if (! pointFound && significantDigits == 0 && *p == '0')
            {
                leadingZeros = true;
                continue;
            }
            shortForm += *p;
            ++significantDigits;
        }
        else if (*p == '.' && ! pointFound)
        {
            shortForm += '.';
            pointFound = true;
        }
        else
        {
            break;
        }
    }

    if (! leadingZeros && significantDigits == 0)
        return 0.0;

    std::int64_t exponent = 0;
    if (isLetter (*p, 'e'))
    {
        ++p;
        const bool negativeExponent = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        for (; isDigit (*p); ++p)
            exponent = std::min (exponent * 10 + (*p - '0'), exponentLimit);
        if (negativeExponent)
            exponent = -exponent;
    }
    exponent += droppedDigits;

    if (exponent < smallestExponent)
        return negative ? -0.0 : 0.0;
    if (exponent > largestExponent)
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();

    if (exponent != 0)
        shortForm += "e" + std::to_string (exponent);

    return juce::CharacterFunctions::getDoubleValue (juce::CharPointer_ASCII (shortForm.c_str()));
}
