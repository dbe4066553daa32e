#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr size_t blockSize = 512;
constexpr size_t noiseSamples = 4 * blockSize;
constexpr size_t totalSamples = 44100 + noiseSamples; // a second of silence after the noise

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

enum Channels { left = 1, right = 2, both = 3 };

struct BadSample
{
    size_t index;
    Channels channels;
    float value;
};

// Noise, then silence, with the given samples replaced by a value.
StereoBlock inputWith (const std::vector<BadSample>& samples, bool useTheirValues)
{
    auto input = makeNoise (totalSamples, 0.3f);
    std::fill (input.left.begin() + noiseSamples, input.left.end(), 0.0f);
    std::fill (input.right.begin() + noiseSamples, input.right.end(), 0.0f);
    for (const auto& bad : samples)
    {
        const float value = useTheirValues ? bad.value : 0.0f;
        if ((bad.channels & left) != 0)
            input.left[bad.index] = value;
        if ((bad.channels & right) != 0)
            input.right[bad.index] = value;
    }
    return input;
}

StereoBlock processInBlocks (StereoBlock audio)
{
    EngineUnderTest fixture;
    fixture.engine.prepare (44100.0);
    applyChurchAmbience (fixture.engine);
    for (size_t start = 0; start < audio.size(); start += blockSize)
    {
        const auto count = std::min (blockSize, audio.size() - start);
        float* channels[] = { audio.left.data() + start, audio.right.data() + start };
        fixture.engine.process (channels, channels, static_cast<int> (count));
    }
    return audio;
}

size_t countNonFinite (const std::vector<float>& samples)
{
    return static_cast<size_t> (std::count_if (samples.begin(), samples.end(), [] (float s) { return ! std::isfinite (s); }));
}
} // namespace

// A sample that is not a finite number enters as silence: it must not circulate in the feedback loop and ruin the
// tail of the audio around it.
TEST (ReverbEngineInput, NonFiniteSamplesEnterAsSilence)
{
    struct Case
    {
        const char* name;
        std::vector<BadSample> samples;
    };
    const Case cases[] = {
        { "NaN first in the first block", { { 0, both, notANumber } } },
        { "NaN first in a block", { { 1024, both, notANumber } } },
        { "+inf mid-block, left", { { 1290, left, inf } } },
        { "-inf last in a block, right", { { 1535, right, -inf } } },
        { "all three at several points of one block",
          { { 1024, left, -inf }, { 1025, right, notANumber }, { 1100, both, inf }, { 1101, both, -notANumber }, { 1535, both, notANumber } } },
        { "+inf in the silence after the noise", { { noiseSamples + 300, both, inf } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto output = processInBlocks (inputWith (c.samples, true));
        const auto withSilence = processInBlocks (inputWith (c.samples, false));

        EXPECT_EQ (countNonFinite (output.left) + countNonFinite (output.right), 0u);
        EXPECT_TRUE (output.left == withSilence.left);
        EXPECT_TRUE (output.right == withSilence.right);

        // The tail of the noise goes on through the second of silence.
        const auto tailStart = static_cast<std::ptrdiff_t> (totalSamples - 4410);
        EXPECT_GT (peakOf ({ output.left.begin() + tailStart, output.left.end() }), 1e-3f);
        EXPECT_GT (peakOf ({ output.right.begin() + tailStart, output.right.end() }), 1e-3f);
    }
}
