#include "engine/SampleBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Runs the buffer on the given inputs, then on zeros up to `steps` in all.
std::vector<float> run (SampleBuffer& buffer, std::vector<double> inputs, size_t steps)
{
    inputs.resize (steps, 0.0);
    std::vector<float> outputs;
    for (auto input : inputs)
        outputs.push_back (buffer.allpass (input));
    return outputs;
}
} // namespace

TEST (SampleBuffer, NewBufferHas8192SamplesAndStartsAtPosition1)
{
    SampleBuffer buffer;
    EXPECT_EQ (buffer.getLength(), 8192);
    EXPECT_EQ (buffer.getCapacity(), 8193);
    EXPECT_EQ (buffer.getIndex(), 1);
    EXPECT_EQ (buffer.getFeedback(), 0.0);
}

TEST (SampleBuffer, ShorterLengthKeepsStorageAndValuesAndRestartsAtPosition1)
{
    SampleBuffer buffer; // feedback 0: a plain delay that stores its input
    buffer.setLength (10);
    buffer.clear();
    run (buffer, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, 10); // positions 1..9, then 0

    buffer.setLength (5);
    EXPECT_EQ (buffer.getCapacity(), 8193);
    EXPECT_EQ (buffer.getIndex(), 1);
    // Positions 1 to 4, then 0; the zeros stored on the way come out on the second round.
    EXPECT_EQ (run (buffer, {}, 6), (std::vector<float> { 1, 2, 3, 4, 10, 0 }));
}

TEST (SampleBuffer, GrowingAddsHeadroomAndClears)
{
    for (const int newLength : { 10000, 8193 }) // 8193 equals the capacity: clearing 8194 values needs more room
    {
        SCOPED_TRACE (newLength);
        SampleBuffer buffer;
        buffer.setLength (8192);
        run (buffer, std::vector<double> (8192, 0.5), 8192);

        buffer.setLength (newLength);
        EXPECT_EQ (buffer.getCapacity(), newLength + 8192);
        EXPECT_EQ (buffer.getLength(), newLength);
        EXPECT_EQ (buffer.getIndex(), 1);
        const auto outputs = run (buffer, {}, static_cast<size_t> (newLength) + 1);
        EXPECT_EQ (std::count (outputs.begin(), outputs.end(), 0.0f), newLength + 1);
    }
}

TEST (SampleBuffer, ClearKeepsThePosition)
{
    SampleBuffer buffer;
    buffer.setFeedback (0.5);
    run (buffer, { 1.0, 1.0, 1.0 }, 3);
    ASSERT_NE (buffer.getLastOutput(), 0.0f);

    buffer.clear();
    EXPECT_EQ (buffer.getIndex(), 4);
    EXPECT_EQ (buffer.getLastOutput(), 0.0f);
    EXPECT_EQ (run (buffer, {}, 8192), std::vector<float> (8192, 0.0f));
}

TEST (SampleBuffer, ALengthBeyondTheIntegerRangeLeavesTheBufferAsItWas)
{
    SampleBuffer buffer;
    buffer.setLength (300);
    buffer.setLength (2147483647);
    EXPECT_EQ (buffer.getLength(), 300);
    EXPECT_EQ (buffer.getCapacity(), 8193);
    EXPECT_EQ (buffer.getIndex(), 1);
}

// H(z) = (z^-D - g) / (1 - g z^-D): h[0] = -g, h[kD] = (1 - g^2) g^(k-1), zero elsewhere; the output is rounded to
// single precision.
TEST (SampleBuffer, ImpulseResponseIsTheSchroederAllpass)
{
    const double g = static_cast<double> (0.63f);
    for (const int delay : { 113, 2398 })
    {
        SCOPED_TRACE (delay);
        SampleBuffer buffer;
        buffer.setFeedback (g);
        buffer.setLength (delay);
        buffer.clear();

        const auto response = run (buffer, { 1.0 }, static_cast<size_t> (delay) * 12);

        EXPECT_EQ (response[0], static_cast<float> (-g));
        EXPECT_EQ (buffer.getLastOutput(), response.back());
        const double stored = static_cast<double> (static_cast<float> (-g)) * g + 1.0;
        EXPECT_NEAR (stored, 1.0 - 0.63 * 0.63, 1e-7);
        EXPECT_EQ (response[static_cast<size_t> (delay)], static_cast<float> (stored));

        double energy = 0.0;
        for (size_t n = 0; n < response.size(); ++n)
        {
            const auto k = n / static_cast<size_t> (delay);
            double expected = 0.0;
            if (n == 0)
                expected = -g;
            else if (n % static_cast<size_t> (delay) == 0)
                expected = (1.0 - g * g) * std::pow (g, static_cast<double> (k) - 1.0);
            ASSERT_NEAR (response[n], expected, 2e-7) << "at sample " << n;
            energy += static_cast<double> (response[n]) * static_cast<double> (response[n]);
        }
        // An allpass keeps the impulse's energy; what is missing is still circulating after twelve passes.
        EXPECT_NEAR (energy, 1.0, std::pow (g, 22.0));
    }
}
