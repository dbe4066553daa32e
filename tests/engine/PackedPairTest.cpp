#include "engine/PackedPair.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

// The engine's output must not depend on which form of PackedPair a processor gets, so the SSE2 form must give the
// portable form's bits for every input, the awkward ones above all: signed zeros, values at a ring's end, infinities,
// numbers that are not numbers, and subnormals.

namespace
{
uint64_t bitsOf (double x)
{
    uint64_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

const std::vector<double>& awkwardValues()
{
    static const std::vector<double> values {
        0.0, -0.0, 1.0, -1.0, 0.25, -13.7, 13.7, 1023.0, 1023.9999999999999, 1024.0, 1024.0000000000002, 2047.5,
        -1e-20, 1e-300, std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
    };
    return values;
}

bool fitsAnInt (double x) { return std::isfinite (x) && std::abs (x) < 2147483647.0; }

// IEEE leaves open which of two operands that are not numbers an operation passes on, and a compiler may exchange
// the operands of a sum or a product, so two results that are not numbers count as the same.
bool sameResult (double x, double y) { return bitsOf (x) == bitsOf (y) || (std::isnan (x) && std::isnan (y)); }

#if TARNWICK_HAS_SSE2
void expectSameBits (Sse2PackedPair packed, PortablePackedPair portable, const char* operation, double a, double b)
{
    EXPECT_TRUE (sameResult (packed.left(), portable.left())) << operation << " left of (" << a << ", " << b << ")";
    EXPECT_TRUE (sameResult (packed.right(), portable.right())) << operation << " right of (" << a << ", " << b << ")";
}
#endif
} // namespace

TEST (PackedPair, BothFormsGiveTheSameBitsForAwkwardValues)
{
#if TARNWICK_HAS_SSE2
    for (const double limit : { 1024.0, 1.0 })
    {
        const auto sseLimit = Sse2PackedPair::both (limit);
        const auto portableLimit = PortablePackedPair::both (limit);

        for (const double a : awkwardValues())
        {
            for (const double b : awkwardValues())
            {
                const auto x = Sse2PackedPair::of (a, b);
                const auto y = PortablePackedPair::of (a, b);
                const auto u = Sse2PackedPair::of (b, 0.5);
                const auto v = PortablePackedPair::of (b, 0.5);

                expectSameBits (x + u, y + v, "sum", a, b);
                expectSameBits (x - u, y - v, "difference", a, b);
                expectSameBits (x * u, y * v, "product", a, b);
                expectSameBits (x.swapped(), y.swapped(), "swap", a, b);
                expectSameBits (Sse2PackedPair::stepBack (x, sseLimit), PortablePackedPair::stepBack (y, portableLimit), "step back", a, b);
                expectSameBits (Sse2PackedPair::stepForward (x, sseLimit), PortablePackedPair::stepForward (y, portableLimit),
                                "step forward", a, b);
                EXPECT_EQ (Sse2PackedPair::bothWithin (x, sseLimit), PortablePackedPair::bothWithin (y, portableLimit))
                    << "within (" << a << ", " << b << ") of " << limit;
                expectSameBits (Sse2PackedPair::raiseByMagnitude (u, x), PortablePackedPair::raiseByMagnitude (v, y), "peak", a, b);

                if (fitsAnInt (a) && fitsAnInt (b))
                {
                    int sseLeft = 0, sseRight = 0, portableLeft = 0, portableRight = 0;
                    expectSameBits (Sse2PackedPair::truncate (x, sseLeft, sseRight),
                                    PortablePackedPair::truncate (y, portableLeft, portableRight), "truncation", a, b);
                    EXPECT_EQ (sseLeft, portableLeft);
                    EXPECT_EQ (sseRight, portableRight);
                }
            }
        }
    }
#else
    GTEST_SKIP() << "this processor has only the portable form";
#endif
}

// The conditional steps are written so that the amount not taken leaves a value exactly as it is; a negative zero
// that became positive would change the sign of a silent sample.
TEST (PackedPair, StepsThatAreNotTakenKeepTheValueExactly)
{
    const auto ring = PackedPair::both (1024.0);
    for (const double x : { -0.0, 0.0, 5.5, 1023.5 })
    {
        const auto pair = PackedPair::of (x, x);
        EXPECT_EQ (bitsOf (PackedPair::stepForward (pair, ring).left()), bitsOf (x)) << x;
        EXPECT_EQ (bitsOf (PackedPair::stepBack (pair, ring).right()), bitsOf (x)) << x;
    }
    EXPECT_EQ (PackedPair::stepForward (PackedPair::of (-0.5, 3.0), ring).left(), 1023.5);
    EXPECT_EQ (PackedPair::stepBack (PackedPair::of (3.0, 1024.25), ring).right(), 0.25);
}
