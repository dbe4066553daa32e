#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where the editor body places its children, in the 1024 by 1200 pixel grid of the background image.
namespace artwork::layout
{
inline constexpr int width = 1024;
inline constexpr int height = 1200;
inline constexpr int knobSize = 140;

struct Knob
{
    const char* caption;
    int x, y;
    const char* minLabel;
    const char* maxLabel;
    const char* topLabel; // value at the top of the arc, where it reads well
};

// The 13 places of the 14 rotary controls ("parEchoDelay" and "parEchoDelayBPM" share one).
inline const std::array<Knob, 13> knobs { {
    { "HIGH CUT", 26, 475, "0", "23k", nullptr },
    { "HIGH DAMP", 218, 475, "0", "1", nullptr },
    { "DECAY", 442, 475, "0.1", "120 s", nullptr },
    { "ECHO DELAY", 666, 475, "0.1", "3 s", nullptr },
    { "FEEDBACK", 858, 475, "0", "100%", nullptr },
    { "ECHO GAIN", 858, 675, "-\xe2\x88\x9e", "0 dB", nullptr },
    { "LOW CUT", 26, 675, "0", "23k", nullptr },
    { "LOW DAMP", 218, 675, "0", "1", nullptr },
    { "SPREAD", 442, 675, "0", "1", nullptr },
    { "PITCH", 218, 875, "-1", "+1", "0" },
    { "INPUT DELAY", 442, 875, "0", "1 s", nullptr },
    { "DRY", 666, 875, "-\xe2\x88\x9e", "0 dB", nullptr },
    { "WET", 858, 875, "-\xe2\x88\x9e", "0 dB", nullptr },
} };

inline constexpr int echoDelayKnob = 3;

inline juce::Point<float> centreOf (const Knob& k)
{
    return { (float) k.x + knobSize * 0.5f, (float) k.y + knobSize * 0.5f };
}

// The rotary arc: 215 degrees clockwise from 12 o'clock to 505 degrees.
inline constexpr float arcStart = 3.7524579f;
inline constexpr float arcEnd = 8.813912f;

inline const juce::Rectangle<int> display { 24, 24, 976, 402 };
inline const juce::Rectangle<int> echoBounce { 677, 702, 133, 117 };
inline const juce::Rectangle<int> lrCross { 76, 862, 128, 90 };
inline const juce::Rectangle<int> mono { 76, 958, 128, 90 };
inline const juce::Rectangle<int> dryToggle { 768, 1016, 72, 60 };
inline const juce::Rectangle<int> beats { 694, 652, 96, 64 };
inline const juce::Rectangle<int> menuButton { 724, 1114, 128, 52 };
inline const juce::Rectangle<int> presetUp { 668, 1120, 40, 40 };
inline const juce::Rectangle<int> presetDown { 618, 1120, 40, 40 };
inline const juce::Rectangle<int> leftMeter { 15, 880, 16, 170 };
inline const juce::Rectangle<int> rightMeter { 39, 880, 16, 170 };
inline const juce::Rectangle<int> programName { 36, 1118, 386, 40 };
inline const juce::Rectangle<int> categoryBox { 438, 1118, 128, 38 };

// The beat-tick image is drawn at this place over the echo-delay knob while beats are on.
inline const juce::Rectangle<int> beatTicks { 656, 461, 161, 143 };
} // namespace artwork::layout
