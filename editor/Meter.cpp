#include "editor/Meter.h"

#include "engine/ReverbEngine.h"
#include "processor/TarnwickAudioProcessor.h"

#include <BinaryData.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int tickMs = 50;
constexpr int steps = 22;
constexpr float oneStep = 0.045454547f; // the float nearest 1/22
constexpr int imageColumns = 16;        // the image's right frame column stays off the meter
constexpr int imageRows = 177;
constexpr float clipHoldLevel = 1.5f; // falls below full scale on the sixth paint
constexpr float fallPerPaint = 0.92f;

// Level 1 at 0 dBFS, 0 at about -55.6 dBFS; silence counts as -100 dB.
float levelOf (double peak)
{
    // Clamped first: a double beyond float's range has no float value, and an infinite level would never fall back.
    const auto p = static_cast<float> (std::min (peak, static_cast<double> (std::numeric_limits<float>::max())));
    const auto decibels = p > 0.0f ? std::max (20.0f * std::log10 (p), -100.0f) : -100.0f;
    return decibels * 0.018f + 1.0f;
}
} // namespace

Meter::Meter (TarnwickAudioProcessor& processorToUse, int channelToShow)
    : processor (processorToUse), channel (channelToShow)
{
    jassert (channel == 0 || channel == 1);
    meterImage = juce::ImageCache::getFromMemory (BinaryData::Meter_png, BinaryData::Meter_pngSize);
    clippedImage = juce::ImageCache::getFromMemory (BinaryData::Meter_Clipped_png, BinaryData::Meter_Clipped_pngSize);
    startTimer (tickMs);
}

Meter::~Meter()
{
    stopTimer();
}

void Meter::paint (juce::Graphics& g)
{
    // The audio thread raises these without a lock; a raise between the read and the write-back is lost, and the
    // following samples raise the value again.
    auto& heldPeak = processor.engine->heldPeak;
    double peaks[2] { heldPeak[0].load (std::memory_order_relaxed), heldPeak[1].load (std::memory_order_relaxed) };
    const auto ownIndex = static_cast<size_t> (channel);
    const auto peak = peaks[ownIndex];
    peaks[ownIndex] = peak * 0.3333333333333333;
    heldPeak[0].store (peaks[0], std::memory_order_relaxed);
    heldPeak[1].store (peaks[1], std::memory_order_relaxed);

    heldLevel = std::max (levelOf (peak), heldLevel);

    const auto litSteps = std::floor (static_cast<float> (steps) * heldLevel);
    const auto shownShare = static_cast<double> (juce::jlimit (0.0f, 1.0f, litSteps * oneStep));
    const auto hiddenRows = static_cast<int> ((1.0 - shownShare) * static_cast<double> (imageRows));

    const auto& image = heldLevel >= 1.0f ? clippedImage : meterImage;
    g.drawImage (image, 0, hiddenRows, imageColumns, imageRows, 0, hiddenRows, imageColumns, imageRows, false);

    heldLevel *= fallPerPaint;
}

void Meter::timerCallback()
{
    if (processor.engine->clipped[channel].exchange (false, std::memory_order_relaxed))
        heldLevel = clipHoldLevel;

    repaint();
}
