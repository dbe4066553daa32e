/*
 * Feeds noise and then silence, with chosen samples set to NaN or an infinity, through an engine
 * in 512-sample blocks, and compares the output bit for bit with the same input where those
 * samples are zero. The cases put bad samples at a block's first, middle or last frame, on one or
 * both channels, or in the silence after the noise. processInBlocks builds a fresh engine for each
 * call, so both runs start from identical state.
 */
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr size_t blockSize = 512;
constexpr size_t noiseSamples = 4 * blockSize;
constexpr size_t totalSamples = noiseSamples + 22050; // half a second of silence after the noise

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// Bit flags: both (3) matches left (1) and right (2) in the masks of inputWith.
enum Channels { left = 1, right = 2, both = 3 };

struct BadSample
{
    size_t index;
    Channels channels;
    float value;
};

// Noise, then silence, with the given samples set to their value, or to 0 for the reference.
StereoBlock inputWith (const std::vector<BadSample>& samples, bool useTheirValues)
{
    // The fixed default seed gives the same noise in the run with bad values and in the reference
    // run.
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

// Processes a copy of the audio in place. The last block is shorter when the length is not a
// multiple of 512: 2048 + 22050 = 24098 samples give 47 full blocks and one of 34.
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

struct Case
{
    const char* name;
    std::vector<BadSample> samples;
};

std::ostream& operator<< (std::ostream& stream, const Case& c) { return stream << c.name; }

class NonFiniteInput : public testing::TestWithParam<Case> {};
} // namespace

// A sample that is not a finite number enters as silence: it must not circulate in the feedback loop and ruin the
// tail of the audio around it.
TEST_P (NonFiniteInput, EntersAsSilence)
{
    const auto& samples = GetParam().samples;
    const auto output = processInBlocks (inputWith (samples, true));
    const auto withSilence = processInBlocks (inputWith (samples, false));

    EXPECT_EQ (countNonFinite (output.left) + countNonFinite (output.right), 0u);
    // Exact equality means a non-finite sample must have the same effect on the output as a zero,
    // not merely a similar one.
    EXPECT_TRUE (output.left == withSilence.left);
    EXPECT_TRUE (output.right == withSilence.right);

    // The tail of the noise goes on through the silence.
    const auto tailStart = static_cast<std::ptrdiff_t> (totalSamples - 4410);
    // 4410 samples is the last tenth of a second at 44100 Hz. The reverb of the noise must still
    // be above 0.001 there, so output that falls silent cannot pass.
    EXPECT_GT (peakOf ({ output.left.begin() + tailStart, output.left.end() }), 1e-3f);
    EXPECT_GT (peakOf ({ output.right.begin() + tailStart, output.right.end() }), 1e-3f);
}

// The generator turns each case name into the test name, so names must stay unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (
    Samples,
    NonFiniteInput,
    testing::Values (
        Case { "NaN_first_in_the_first_block", { { 0, both, notANumber } } },
        Case { "NaN_first_in_a_block", { { 1024, both, notANumber } } },
        Case { "plus_inf_mid_block_left", { { 1290, left, inf } } },
        Case { "minus_inf_last_in_a_block_right", { { 1535, right, -inf } } },
        Case { "all_three_at_several_points_of_one_block",
               { { 1024, left, -inf }, { 1025, right, notANumber }, { 1100, both, inf }, { 1101, both, -notANumber },
                 { 1535, both, notANumber } } },
        Case { "plus_inf_in_the_silence_after_the_noise", { { noiseSamples + 300, both, inf } } }),
    [] (const testing::TestParamInfo<Case>& param) { return std::string (param.param.name); });
