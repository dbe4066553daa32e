#include "editor/Meter.h"
#include "engine/ReverbEngine.h"
#include "processor/TarnwickAudioProcessor.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <ostream>
#include <string>
#include <thread>

namespace
{
constexpr int meterWidth = 16, meterHeight = 170; // the meter's size in the editor body
constexpr juce::uint32 backdropColour = 0xff2050c0; // found in neither meter image

// Stands in for the editor body behind a meter.
struct Backdrop : public juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (backdropColour)); }
};

// What one paint put on the screen: how many rows from the top show the backdrop, which image shows below them,
// and how many of the image's 22 segments (segment j on rows 8j + 1 to 8j + 7) have a row on the meter.
struct Shown
{
    int hiddenRows;
    std::string image; // "nothing", "meter", "clipped" or "other"
    int litSegments;

    bool operator== (const Shown& other) const
    {
        return hiddenRows == other.hiddenRows && image == other.image && litSegments == other.litSegments;
    }
};

std::ostream& operator<< (std::ostream& out, const Shown& shown)
{
    return out << "{ hidden " << shown.hiddenRows << ", " << shown.image << ", " << shown.litSegments << " lit }";
}

bool rowsMatch (const juce::Image& snapshot, const juce::Image& source, int firstRow)
{
    for (int y = firstRow; y < meterHeight; ++y)
        for (int x = 0; x < meterWidth; ++x)
            if (snapshot.getPixelAt (x, y).getARGB() != source.getPixelAt (x, y).getARGB())
                return false;
    return true;
}

Shown describe (const juce::Image& snapshot)
{
    const auto meterImage = juce::ImageCache::getFromMemory (BinaryData::Meter_png, BinaryData::Meter_pngSize);
    const auto clippedImage = juce::ImageCache::getFromMemory (BinaryData::Meter_Clipped_png,
                                                               BinaryData::Meter_Clipped_pngSize);
    const auto rowIsBackdrop = [&] (int y)
    {
        for (int x = 0; x < meterWidth; ++x)
            if (snapshot.getPixelAt (x, y).getARGB() != backdropColour)
                return false;
        return true;
    };

    int hidden = 0;
    while (hidden < meterHeight && rowIsBackdrop (hidden))
        ++hidden;

    int lit = 0;
    for (int segment = 0; segment < 22; ++segment)
        if (8 * segment + 7 >= hidden && 8 * segment + 1 < meterHeight)
            ++lit;

    if (hidden == meterHeight)
        return { hidden, "nothing", 0 };
    if (rowsMatch (snapshot, meterImage, hidden))
        return { hidden, "meter", lit };
    if (rowsMatch (snapshot, clippedImage, hidden))
        return { hidden, "clipped", lit };
    return { hidden, "other", lit };
}

// A meter placed as the editor body places it, over a backdrop that shows wherever the meter draws nothing.
struct ShownMeter
{
    ShownMeter (TarnwickAudioProcessor& processor, int channel) : meter (processor, channel)
    {
        backdrop.setSize (meterWidth, meterHeight);
        meter.setBounds (backdrop.getLocalBounds());
        backdrop.addAndMakeVisible (meter);
    }

    // One paint of the meter, as part of its parent's, read back from the pixels.
    Shown paint() { return describe (backdrop.createComponentSnapshot (backdrop.getLocalBounds())); }

    Backdrop backdrop;
    Meter meter;
};

void setPeaks (TarnwickAudioProcessor& processor, double left, double right)
{
    processor.engine->heldPeak[0] = left;
    processor.engine->heldPeak[1] = right;
}

double peakOf (TarnwickAudioProcessor& processor, int channel)
{
    return processor.engine->heldPeak[channel].load();
}

constexpr double aThird = 0.3333333333333333;
} // namespace

TEST (Meter, ShowsAPeakAtOnceWithItsLevelStepsAndHiddenRows)
{
    // Rows 170 to 176 of the image lie below the meter, so 177 hidden rows and 170 look the same: nothing drawn.
    struct Case
    {
        double peak;
        float level;
        Shown shown;
    };
    const Case cases[] {
        { 0.0, -0.79999995f, { 170, "nothing", 0 } },
        { 1.0, 1.0f, { 0, "clipped", 22 } },
        { 0.5, 0.8916f, { 24, "meter", 19 } },
        { 0.1, 0.64f, { 64, "meter", 14 } },
        { 0.01, 0.28f, { 128, "meter", 6 } },
        { 0.001, -0.08f, { 170, "nothing", 0 } },
        { 0.0026, 0.0694f, { 168, "meter", 1 } }, // of the lowest segment only its top row is on the meter
    };
    constexpr double otherPeak = 0.25;

    TarnwickAudioProcessor processor;

    for (int channel = 0; channel < 2; ++channel)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << "channel " << channel << ", peak " << c.peak);
            ShownMeter shown (processor, channel);
            setPeaks (processor, channel == 0 ? c.peak : otherPeak, channel == 1 ? c.peak : otherPeak);

            EXPECT_EQ (shown.paint(), c.shown);
            // The level is held for the next paint, already fallen by 8 %; a level below 0 leaves it at 0.
            EXPECT_NEAR (shown.meter.getHeldLevel(), std::max (c.level, 0.0f) * 0.92f, 1.0e-4f);
            EXPECT_DOUBLE_EQ (peakOf (processor, channel), c.peak * aThird);
            EXPECT_EQ (peakOf (processor, 1 - channel), otherPeak);
        }
    }
}

TEST (Meter, EachPaintLeavesAThirdOfItsOwnChannelsPeakAndTheOtherAsItWas)
{
    TarnwickAudioProcessor processor;
    ShownMeter left (processor, 0), right (processor, 1);
    setPeaks (processor, 0.9, 0.6);

    left.paint();
    EXPECT_DOUBLE_EQ (peakOf (processor, 0), 0.9 * aThird);
    EXPECT_EQ (peakOf (processor, 1), 0.6);

    // Without new audio the second paint reads a third of the first peak.
    left.paint();
    EXPECT_DOUBLE_EQ (peakOf (processor, 0), 0.9 * aThird * aThird);
    EXPECT_EQ (peakOf (processor, 1), 0.6);

    right.paint();
    EXPECT_DOUBLE_EQ (peakOf (processor, 0), 0.9 * aThird * aThird);
    EXPECT_DOUBLE_EQ (peakOf (processor, 1), 0.6 * aThird);
}

TEST (Meter, FallsBackByEightPercentPerPaintUnlessANewPeakIsHigher)
{
    TarnwickAudioProcessor processor;
    ShownMeter shown (processor, 0);
    setPeaks (processor, 0.5, 0.0);
    EXPECT_EQ (shown.paint(), (Shown { 24, "meter", 19 }));

    // 0.8916 falls to 0.8203 and 0.7547 (18 and 16 steps); the peak left behind, a third and a ninth of 0.5,
    // shows lower levels than that.
    EXPECT_EQ (shown.paint(), (Shown { 32, "meter", 18 }));
    EXPECT_EQ (shown.paint(), (Shown { 48, "meter", 16 }));

    setPeaks (processor, 0.1, 0.0); // level 0.64, below the 0.6943 held
    EXPECT_EQ (shown.paint(), (Shown { 56, "meter", 15 }));
    setPeaks (processor, 0.5, 0.0);
    EXPECT_EQ (shown.paint(), (Shown { 24, "meter", 19 }));
}

TEST (Meter, ATakenClipFlagShowsTheClippedMeterForExactlyFivePaints)
{
    TarnwickAudioProcessor processor;
    auto& clipped = processor.engine->clipped;
    ShownMeter right (processor, 1);
    clipped[0] = true;
    clipped[1] = true;

    right.meter.timerCallback();
    EXPECT_FALSE (clipped[1]);
    EXPECT_TRUE (clipped[0]) << "the left meter's flag is not the right meter's to take";

    for (int paint = 1; paint <= 5; ++paint)
        EXPECT_EQ (right.paint(), (Shown { 0, "clipped", 22 })) << "paint " << paint;

    EXPECT_EQ (right.paint(), (Shown { 8, "meter", 21 }));

    // A tick without a flag leaves the level to fall.
    right.meter.timerCallback();
    EXPECT_EQ (right.paint(), (Shown { 16, "meter", 20 }));
}

TEST (Meter, AClipFromBeforeTheEditorOpenedShowsOnTheFirstTickAndPaint)
{
    TarnwickAudioProcessor processor;
    processor.prepareToPlay (44100.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
            buffer.setSample (channel, i, i % 2 == 0 ? 8.0f : -8.0f);
    processor.processBlock (buffer, midi);
    ASSERT_TRUE (processor.engine->clipped[0] && processor.engine->clipped[1]);

    ShownMeter left (processor, 0), right (processor, 1);
    for (auto* shown : { &left, &right })
    {
        shown->meter.timerCallback();
        EXPECT_EQ (shown->paint(), (Shown { 0, "clipped", 22 }));
    }
}

TEST (Meter, AnOutOfRangePeakFallsBackOnceTheEngineIsReset)
{
    TarnwickAudioProcessor processor;

    for (const auto peak : { std::numeric_limits<double>::infinity(), 1.0e300 })
    {
        SCOPED_TRACE (peak);
        ShownMeter shown (processor, 0);
        setPeaks (processor, peak, 0.0);
        EXPECT_EQ (shown.paint(), (Shown { 0, "clipped", 22 }));

        setPeaks (processor, 0.0, 0.0);
        for (int paint = 0; paint < 100; ++paint)
            shown.paint();
        EXPECT_EQ (shown.paint(), (Shown { 170, "nothing", 0 }));
    }
}

TEST (Meter, StartsItsFiftyMillisecondTimerAndLeavesLayoutToTheEditor)
{
    TarnwickAudioProcessor processor;
    const Meter meter (processor, 0);
    EXPECT_TRUE (meter.isTimerRunning());
    EXPECT_EQ (meter.getTimerInterval(), 50);
    EXPECT_TRUE (meter.getBounds().isEmpty());
    EXPECT_TRUE (meter.getName().isEmpty());
    EXPECT_FALSE (meter.isOpaque());
    EXPECT_EQ (meter.getHeldLevel(), 0.0f);
}

// The meters tick and paint on the message thread while the audio thread raises the peaks and flags clips.
TEST (Meter, TicksAndPaintsWhileTheAudioThreadProcesses)
{
    TarnwickAudioProcessor processor;
    processor.prepareToPlay (44100.0, 256);
    ShownMeter left (processor, 0), right (processor, 1);
    std::atomic<bool> audioDone { false };

    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (2, 256);
                           juce::MidiBuffer midi;
                           for (int block = 0; block < 200; ++block)
                           {
                               const auto amplitude = block % 20 < 10 ? 4.0f : 0.01f;
                               for (int channel = 0; channel < 2; ++channel)
                                   for (int i = 0; i < buffer.getNumSamples(); ++i)
                                       buffer.setSample (channel, i, i % 2 == 0 ? amplitude : -amplitude);
                               processor.processBlock (buffer, midi);
                           }
                           audioDone = true;
                       });

    int clippedPaints = 0;
    while (! audioDone)
    {
        for (auto* shown : { &left, &right })
        {
            shown->meter.timerCallback();
            const auto image = shown->paint().image;
            EXPECT_NE (image, "other");
            clippedPaints += image == "clipped" ? 1 : 0;
        }
    }

    audio.join();
    EXPECT_GT (clippedPaints, 0);
}
