/*
 * Checks the GPU-drawn display picture against the CPU model for each row of a settings table. One
 * processor and window are shared by the whole suite. Each test sets its parameters and may
 * advance the manual clock with animation on. It then captures a frame and keeps only the sample
 * points where the model barely moves under tiny coordinate shifts and other arithmetic. Those
 * points must match the capture within tolerance. For each listed term, a model with that term
 * switched off must miss the capture somewhere, so the comparison is shown able to fail.
 */
#include "tests/editor/DisplayPictureModel.h"
#include "tests/editor/DisplayTestSupport.h"
#include "tests/processor/ProcessorTestSupport.h"
#include "tests/support/DisplayFrameCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace DisplayTestSupport;
using Terms = DisplayPictureModel::Terms;
using Arithmetic = DisplayPictureModel::Arithmetic;

namespace
{
// Eight-bit read-back plus the renderer's own approximations of pow, sin and the like.
constexpr float tolerance = 0.02f;
// A sample point is trusted when the model moves less than this under a tiny shift of its coordinates and under
// other rounding of its arithmetic: the star pattern is a chaotic map and the noise hashes large products, and only
// where they are well-conditioned can two float implementations agree.
constexpr float conditionLimit = 0.004f;
// Shift of s or t used to probe conditioning; at 96 pixels across it is 2e-6 × 96 ≈ 0.0002 of a
// pixel.
constexpr float coordinateShift = 2.0e-6f;

// Pairs a term's name, for failure messages, with a pointer to its flag in Terms, so any one term
// can be switched off by the same code.
struct Term
{
    const char* name;
    bool Terms::*member;
};

const Term background { "background", &Terms::background };
const Term bursts { "bursts", &Terms::bursts };
const Term stars { "stars", &Terms::stars };
const Term lowCut { "low cut mask", &Terms::lowCut };
const Term highCut { "high cut mask", &Terms::highCut };
const Term lowDamping { "low damping wedge", &Terms::lowDamping };
const Term highDamping { "high damping wedge", &Terms::highDamping };
const Term decayFade { "decay fade", &Terms::decayFade };
const Term delayEdge { "delay line edge", &Terms::delayEdge };

// One picture: the plain parameter values to set, the capture size, which also sets the sample
// grid of one point per pixel, and the terms it must show.
struct Settings
{
    const char* name;
    float decaySeconds, spread, lowCutHz, highCutHz, lowDamp, highDamp, delayMs;
    int width, height;
    // Terms whose absence the comparison must notice in this picture.
    std::vector<Term> visibleTerms;
    // Frames of 50 ms with animation on before the picture, to move the display time.
    int animatedFrames = 0;
};

// Lets gtest print a parameter by its name.
std::ostream& operator<< (std::ostream& os, const Settings& s)
{
    return os << s.name;
}

// Decay s, spread, low cut Hz, high cut Hz, low damping, high damping, input delay ms, picture size.
const Settings pictures[] {
    { "open", 4.0f, 0.5f, 0.0f, 23000.0f, 0.0f, 0.0f, 0.0f, 96, 40,
      { background, bursts, stars, decayFade, lowDamping, highDamping } },
    { "delay1000ms", 4.0f, 0.5f, 0.0f, 23000.0f, 0.0f, 0.0f, 1000.0f, 96, 40, { bursts, stars, delayEdge } },
    { "spread0", 4.0f, 0.0f, 0.0f, 23000.0f, 0.0f, 0.0f, 0.0f, 976, 4, { bursts } },
    { "spread1", 120.0f, 1.0f, 0.0f, 23000.0f, 0.0f, 0.0f, 0.0f, 96, 40, { bursts, stars } },
    { "lowCut23000", 4.0f, 0.5f, 23000.0f, 23000.0f, 0.0f, 0.0f, 0.0f, 96, 40, { lowCut } },
    { "highCut0", 4.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 96, 40, { highCut } },
    { "fullDamping", 120.0f, 0.5f, 0.0f, 23000.0f, 1.0f, 1.0f, 0.0f, 96, 40, { lowDamping, highDamping } },
    { "shortDecay", 0.1f, 0.5f, 0.0f, 23000.0f, 0.0f, 0.0f, 0.0f, 96, 40, { decayFade } },
    { "longDecay", 120.0f, 0.5f, 0.0f, 23000.0f, 0.0f, 0.0f, 0.0f, 96, 40, { decayFade } },
    { "timeMoved", 4.0f, 0.5f, 0.0f, 23000.0f, 0.0f, 0.0f, 200.0f, 96, 40, { background, stars }, 40 },
};

using Rgb = DisplayPictureModel::Rgb;

// The model is not clamped while read-back lies in 0..1, so both comparison and conditioning use
// clamped values; a model 1.3 becomes 1.0 and matches a saturated pixel.
Rgb clamped (Rgb c)
{
    for (auto& v : c)
        v = std::clamp (v, 0.0f, 1.0f);
    return c;
}

// Largest channel difference: (0.5, 0.2, 0.1) against (0.52, 0.2, 0.09) gives 0.02.
float largestDifference (const Rgb& a, const Rgb& b)
{
    return std::max ({ std::abs (a[0] - b[0]), std::abs (a[1] - b[1]), std::abs (a[2] - b[2]) });
}

Rgb rgbOf (juce::Colour c)
{
    return { c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue() };
}

// Pixel indices for reading the capture, and the texture coordinates of that pixel's centre for
// the model.
struct Sample
{
    int x, y;
    float s, t;
};

class DisplayPicture : public ::testing::TestWithParam<Settings>
{
protected:
    // Built once for the suite with animation off, so the display time moves only where a test
    // animates on purpose.
    static void SetUpTestSuite()
    {
        processor = std::make_unique<TarnwickAudioProcessor>();
        setAnimation (*processor, false);
        window = std::make_unique<DisplayWindow> (*processor, 96, 40, withManualClock());
    }

    // The window goes before the processor it was built with.
    static void TearDownTestSuite()
    {
        window.reset();
        processor.reset();
    }

    // All seven picture parameters are set each time, so no value carries over from an earlier
    // picture; the display time does carry over, as the window is shared.
    static void apply (const Settings& s)
    {
        using ProcessorTestSupport::setPlain;
        setPlain (*processor, ParameterIds::decay, s.decaySeconds);
        setPlain (*processor, ParameterIds::spread, s.spread);
        setPlain (*processor, ParameterIds::lowCut, s.lowCutHz);
        setPlain (*processor, ParameterIds::highCut, s.highCutHz);
        setPlain (*processor, ParameterIds::lowDamp, s.lowDamp);
        setPlain (*processor, ParameterIds::highDamp, s.highDamp);
        setPlain (*processor, ParameterIds::inputDelay, s.delayMs);
    }

    static std::unique_ptr<TarnwickAudioProcessor> processor;
    static std::unique_ptr<DisplayWindow> window;
};

std::unique_ptr<TarnwickAudioProcessor> DisplayPicture::processor;
std::unique_ptr<DisplayWindow> DisplayPicture::window;
} // namespace

TEST_P (DisplayPicture, GpuPictureMatchesTheModelAndShowsEveryTerm)
{
    const auto& settings = GetParam();
    apply (settings);

    // For timeMoved, 40 frames move the manual clock by 40 × 50 = 2000 ms, each small capture
    // drawing a frame so the display time follows.
    if (settings.animatedFrames > 0)
    {
        setAnimation (*processor, true);

        for (int i = 0; i < settings.animatedFrames; ++i)
        {
            manualClockNow += 50;
            captureDisplayFrame (window->panel, 4, 4);
        }

        // Animation off again before the measured frame, so the display time read next stays valid
        // for the capture.
        setAnimation (*processor, false);
    }

    // With animation off the display time holds still however many frames the framework draws meanwhile.
    const auto displayTime = (float) window->panel.getDisplayTime();
    const auto image = captureDisplayFrame (window->panel, settings.width, settings.height);
    ASSERT_TRUE (image.isValid());

    // Read from the same parameters the display was drawn with, so model and GPU see one set of
    // inputs.
    const auto inputs = DisplayUniformValues::fromParameters (processor->parameters);
    const auto model = [&] (float s, float t, const Terms& terms = {}, Arithmetic arithmetic = Arithmetic::single)
    { return clamped (DisplayPictureModel::pixel (inputs, displayTime, s, t, terms, arithmetic)); };

    std::vector<Sample> trusted;

    for (int y = 0; y < settings.height; ++y)
    {
        for (int x = 0; x < settings.width; ++x)
        {
            // Pixel centres: x = 0 of 96 gives s = 0.5 / 96 ≈ 0.0052.
            const auto s = ((float) x + 0.5f) / (float) settings.width;
            const auto t = ((float) y + 0.5f) / (float) settings.height;
            const auto centre = model (s, t);

            // Six probes, four one-coordinate shifts and two other arithmetics; a point is trusted
            // only if every one stays within conditionLimit.
            const bool wellConditioned =
                largestDifference (centre, model (s + coordinateShift, t)) < conditionLimit
                && largestDifference (centre, model (s - coordinateShift, t)) < conditionLimit
                && largestDifference (centre, model (s, t + coordinateShift)) < conditionLimit
                && largestDifference (centre, model (s, t - coordinateShift)) < conditionLimit
                && largestDifference (centre, model (s, t, {}, Arithmetic::singleFused)) < conditionLimit
                && largestDifference (centre, model (s, t, {}, Arithmetic::doublePrecision)) < conditionLimit;

            if (wellConditioned)
                trusted.push_back ({ x, y, s, t });
        }
    }

    // More than a quarter of the pixels must be trusted: for 96 × 40 = 3840 that means at least
    // 961 points.
    ASSERT_GT (trusted.size() * 4, (size_t) (settings.width * settings.height)) << "too few well-conditioned points";

    int mismatches = 0;

    for (const auto& p : trusted)
    {
        const auto gpu = rgbOf (image.getPixelAt (p.x, p.y));
        const auto expected = model (p.s, p.t);

        // Each mismatch is counted but only the first five are reported; the && short-circuit
        // raises the count only on a real mismatch.
        if (largestDifference (gpu, expected) > tolerance && ++mismatches <= 5)
            ADD_FAILURE() << "pixel (" << p.x << ", " << p.y << ") gpu " << gpu[0] << " " << gpu[1] << " " << gpu[2]
                          << ", model " << expected[0] << " " << expected[1] << " " << expected[2];
    }

    EXPECT_EQ (mismatches, 0);

    // A model lacking just this term must differ from the capture by more than tolerance at some
    // trusted point; otherwise a GPU leaving the term out would pass.
    for (const auto& term : settings.visibleTerms)
    {
        Terms without;
        without.*term.member = false;

        const auto noticed = std::any_of (trusted.begin(), trusted.end(), [&] (const Sample& p)
        { return largestDifference (rgbOf (image.getPixelAt (p.x, p.y)), model (p.s, p.t, without)) > tolerance; });

        EXPECT_TRUE (noticed) << "a picture without the " << term.name << " would pass";
    }
}

// Instance names come from the settings' names, e.g.
// "Settings/DisplayPicture/GpuPictureMatchesTheModelAndShowsEveryTerm/open".
std::string nameOf (const ::testing::TestParamInfo<Settings>& settings)
{
    return settings.param.name;
}

INSTANTIATE_TEST_SUITE_P (Settings, DisplayPicture, ::testing::ValuesIn (pictures), nameOf);
