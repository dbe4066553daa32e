/*
 * Checks that readStateNumber and readStateInteger read text exactly as juce::String's
 * getDoubleValue and getIntValue do. It runs the numbers the processor writes and 20000 random
 * texts from a fixed seed through both. It then checks texts beyond every range: these must
 * saturate to infinity or to the int limits rather than overflow, including a mantissa of a
 * million digits.
 */
#include "processor/StateNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// A bitwise comparison tells −0.0 from 0.0, which == would not. Because NaN never equals itself,
// NaN gets a separate case below.
bool sameBits (double a, double b) { return std::memcmp (&a, &b, sizeof (double)) == 0; }

// Number texts of every shape the framework reads without overflow: signs, blanks, leading zeros, points,
// long mantissas (past its 18 significant digits) and exponents it can hold.
juce::String randomNumberText (juce::Random& random)
{
    // Each part is chosen at random: a prefix, up to 24 integer digits, an optional point with up
    // to 24 more digits, an optional exponent from 0 to 399, and a suffix. This yields forms such
    // as "\t-007.5e-12 1".
    juce::String text;
    const char* const prefixes[] = { "", "", "-", "+", " ", "\t-", "0", "00" };
    text << prefixes[random.nextInt (8)];
    for (int i = random.nextInt (25); i > 0; --i)
        text << juce::String::charToString (juce::juce_wchar ('0' + random.nextInt (10)));
    if (random.nextBool())
    {
        text << ".";
        for (int i = random.nextInt (25); i > 0; --i)
            text << juce::String::charToString (juce::juce_wchar ('0' + random.nextInt (10)));
    }
    if (random.nextInt (3) == 0)
    {
        const char* const exponents[] = { "e", "E", "e-", "e+", "E-" };
        text << exponents[random.nextInt (5)] << juce::String (random.nextInt (400));
    }
    // The suffixes add trailing text that must stop the parse, such as "x", a second number after
    // a blank, a bare "e" or a second point.
    const char* const suffixes[] = { "", "", "x", " 1", "e", ".5" };
    return text << suffixes[random.nextInt (6)];
}
} // namespace

TEST (StateNumbers, ReadEveryTextTheFrameworkReadsAsTheFrameworkDoes)
{
    // The texts the processor writes, then random ones.
    const char* const written[] = { "0.0", "1.0", "0.5", "0.61328125", "0.3985527455806732", "0.2257685214281082",
                                    "0.6328125596046448", "1e-05", "0.001000000047497451", "800", "-3", "63" };
    for (const auto* text : written)
    {
        EXPECT_TRUE (sameBits (readStateNumber (text), juce::String (text).getDoubleValue())) << text;
        EXPECT_EQ (readStateInteger (text), juce::String (text).getIntValue()) << text;
    }

    // A fixed seed makes the same 20000 texts on every run, so a failing text comes back.
    juce::Random random (31);
    for (int i = 0; i < 20000; ++i)
    {
        const auto text = randomNumberText (random);
        const double expected = text.getDoubleValue();
        // The two results must be identical in bits, or else both must be NaN.
        EXPECT_TRUE (sameBits (readStateNumber (text), expected) || (std::isnan (expected) && std::isnan (readStateNumber (text))))
            << text << " reads " << readStateNumber (text) << ", the framework " << expected;
        // A text under ten characters holds at most nine digits, which always fit an int, so the
        // framework's integer parse cannot overflow there.
        if (text.length() < 10)
        {
            EXPECT_EQ (readStateInteger (text), text.getIntValue()) << text;
        }
    }
}

TEST (StateNumbers, TextsPastEveryRangeAreHeldWithoutOverflow)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The integer column stops at the first character that is not a digit. For example,
    // "-2147483648e-5" gives the int minimum from its digits alone, and "0.3e3…" gives 0.
    const struct { const char* text; double number; int integer; } rows[] = {
        { "1e99999999999", inf, 1 },
        { "-1e99999999999", -inf, -1 },
        { "1e-99999999999", 0.0, 1 },
        { "5e+0000000000000000000000000000001", 50.0, 5 },
        { "0.3e3000000000000000000000000000000", inf, 0 },
        { "2147483647", 2147483647.0, std::numeric_limits<int>::max() },
        { "2147483648", 2147483648.0, std::numeric_limits<int>::max() },
        { "-2147483648", -2147483648.0, std::numeric_limits<int>::min() },
        { "-2147483648e-5", -21474.83648, std::numeric_limits<int>::min() },
        { "-99999999999999999999999999999999", -1e32, std::numeric_limits<int>::min() },
        { "nan", std::numeric_limits<double>::quiet_NaN(), 0 },
        { "-inf", -inf, 0 },
        { "infinite", inf, 0 },
        { "zero", 0.0, 0 },
        { "", 0.0, 0 },
        { "-", 0.0, 0 },
        { ".", 0.0, 0 },
        { "1e", 1.0, 1 },
    };
    for (const auto& row : rows)
    {
        const double number = readStateNumber (row.text);
        if (std::isnan (row.number))
            EXPECT_TRUE (std::isnan (number)) << row.text;
        else
            EXPECT_DOUBLE_EQ (number, row.number) << row.text;
        EXPECT_EQ (readStateInteger (row.text), row.integer) << row.text;
    }

    // A mantissa of a million digits, with and without an exponent that brings it back into range.
    const auto digits = juce::String::repeatedString ("9", 1000000);
    EXPECT_EQ (readStateNumber (digits), inf);
    EXPECT_DOUBLE_EQ (readStateNumber (digits + "e-1000000"), 1.0);
    EXPECT_EQ (readStateInteger (digits), std::numeric_limits<int>::max());
}
