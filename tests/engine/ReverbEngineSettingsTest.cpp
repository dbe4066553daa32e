/*
 * Checks how the setters turn settings into engine state: ring lengths in frames for given rates,
 * tempos and lengths, decay gains and damping coefficients derived from each line's lengths, the
 * pitch ratio and read positions, and the switches. The ring cases share one parameterised test.
 * Each case prepares an engine at its rate, sets the processor's last tempo, calls one setter, and
 * checks the ring's frame count, its restarted index and the byte size of its storage.
 */
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>

namespace
{
// log2 of 0.001: exp2 of it times a ratio gives 0.001 to that power.
constexpr double log2OfOneThousandth = -9.965784284662087;

enum class Ring { inputDelay, echo };

struct RingCase
{
    const char* name;
    double sampleRate;
    double lastBpm;
    std::function<void (ReverbEngine&)> set;
    Ring ring;
    int expectedFrames;
};

std::ostream& operator<< (std::ostream& stream, const RingCase& ringCase) { return stream << ringCase.name; }

class RingLengths : public testing::TestWithParam<RingCase> {};
} // namespace

TEST_P (RingLengths, FollowTheSettingAndTheRate)
{
    const auto& ringCase = GetParam();
    EngineUnderTest fixture;
    fixture.engine.prepare (ringCase.sampleRate);
    // The beat-based setter reads lastBpm, so it is set before the setter runs.
    fixture.processor.lastBpm = ringCase.lastBpm;

    ringCase.set (fixture.engine);
    const auto& ring = ringCase.ring == Ring::echo ? fixture.engine.getEcho() : fixture.engine.getInputDelay();
    EXPECT_EQ (ring.size, ringCase.expectedFrames);
    EXPECT_EQ (ring.index, 0);
    // Two doubles per frame, one per channel: 44100 frames take 705600 bytes.
    EXPECT_EQ (ring.storage->getSize(), static_cast<size_t> (ringCase.expectedFrames) * 2 * sizeof (double));
}

// Worked cases: 1000 ms at 44100 Hz is 44100 frames, and the input ring adds one, while the echo
// ring adds none (3000 ms gives 132300). 16 beats at 30 per minute is 32 seconds, which is 1536000
// frames at 48000 Hz and 3072000 at 96000. That is the most the echo ring ever takes, and the
// input ring gets one frame more.
INSTANTIATE_TEST_SUITE_P (
    Settings,
    RingLengths,
    testing::Values (
        RingCase { "input 0 ms", 44100, 1, [] (ReverbEngine& e) { e.setInputDelay (0); }, Ring::inputDelay, 1 },
        RingCase { "input 1000 ms", 44100, 1, [] (ReverbEngine& e) { e.setInputDelay (1000); }, Ring::inputDelay, 44101 },
        RingCase { "input -5 ms", 44100, 1, [] (ReverbEngine& e) { e.setInputDelay (-5); }, Ring::inputDelay, 1 },
        RingCase { "echo 0.1 ms", 44100, 1, [] (ReverbEngine& e) { e.setEchoDelayMs (0.1); }, Ring::echo, 4 },
        RingCase { "echo 3000 ms", 44100, 1, [] (ReverbEngine& e) { e.setEchoDelayMs (3000); }, Ring::echo, 132300 },
        RingCase { "echo -1 ms", 44100, 1, [] (ReverbEngine& e) { e.setEchoDelayMs (-1); }, Ring::echo, 0 },
        RingCase { "echo 1 beat at 120", 48000, 120, [] (ReverbEngine& e) { e.setEchoDelayBeats (1); }, Ring::echo, 24000 },
        RingCase { "echo 0 beats", 48000, 120, [] (ReverbEngine& e) { e.setEchoDelayBeats (0); }, Ring::echo, 0 },
        RingCase { "echo 16 beats at 30", 48000, 30, [] (ReverbEngine& e) { e.setEchoDelayBeats (16); }, Ring::echo, 1536000 },
        // A tempo that gives no meaningful length counts as 120 beats per minute.
        RingCase { "tempo 0", 48000, 0, [] (ReverbEngine& e) { e.setEchoDelayBeats (1); }, Ring::echo, 24000 },
        RingCase { "tempo -90", 48000, -90, [] (ReverbEngine& e) { e.setEchoDelayBeats (1); }, Ring::echo, 24000 },
        RingCase { "tempo NaN", 48000, std::numeric_limits<double>::quiet_NaN(),
                   [] (ReverbEngine& e) { e.setEchoDelayBeats (1); }, Ring::echo, 24000 },
        RingCase { "tempo infinite", 48000, std::numeric_limits<double>::infinity(),
                   [] (ReverbEngine& e) { e.setEchoDelayBeats (1); }, Ring::echo, 24000 },
        // Never beyond 16 beats at 30 beats per minute, whatever the tempo or the length asked for.
        RingCase { "16 beats at tempo 1", 96000, 1, [] (ReverbEngine& e) { e.setEchoDelayBeats (16); }, Ring::echo, 3072000 },
        RingCase { "tempo 1e-300", 48000, 1e-300, [] (ReverbEngine& e) { e.setEchoDelayBeats (1); }, Ring::echo, 1536000 },
        RingCase { "echo 1e12 ms", 48000, 1, [] (ReverbEngine& e) { e.setEchoDelayMs (1e12); }, Ring::echo, 1536000 },
        RingCase { "echo NaN ms", 48000, 1, [] (ReverbEngine& e) { e.setEchoDelayMs (std::numeric_limits<double>::quiet_NaN()); },
                   Ring::echo, 0 },
        RingCase { "input 1e12 ms", 48000, 1, [] (ReverbEngine& e) { e.setInputDelay (1e12); }, Ring::inputDelay, 1536001 }),
    [] (const testing::TestParamInfo<RingCase>& param)
    {
        // Spaces, minus signs and dots become underscores, so "echo -1 ms" becomes "echo__1_ms".
        std::string name = param.param.name;
        for (auto& c : name)
            if (! std::isalnum (static_cast<unsigned char> (c)))
                c = '_';
        return name;
    });

TEST (ReverbEngineSettings, DecayGainFallsFortyDecibelsOverTheDecayTime)
{
    EngineUnderTest fixture;
    auto& engine = fixture.engine;

    // Before prepare every length is 0: the gains are 1/√8.
    engine.setDecay (4.0);
    EXPECT_DOUBLE_EQ (engine.getLine (2).decayGain.load().left, 1.0 / std::sqrt (8.0));

    engine.prepare (44100.0);
    engine.setDecay (4.0);
    EXPECT_EQ (engine.getWetScale().left, 0.4);
    EXPECT_EQ (engine.getWetScale().right, 0.4);
    // 0.01 raised to 18734 / 176400 is about 0.6132, and dividing by √8 gives about 0.2168.
    EXPECT_NEAR (engine.getLine (0).decayGain.load().right, 0.21680, 5e-6); // length 18734 samples
    for (int i = 0; i < 8; ++i)
    {
        const auto& line = engine.getLine (i);
        const auto lengths = line.lengths.load();
        const auto gains = line.decayGain.load();
        // Each gain is 0.01, a fall of 40 dB, raised to the line's length over the decay time in
        // samples, then divided by √8.
        EXPECT_NEAR (gains.left, std::pow (0.01, lengths.left / (44100.0 * 4.0)) / std::sqrt (8.0), 1e-12);
        EXPECT_NEAR (gains.right, std::pow (0.01, lengths.right / (44100.0 * 4.0)) / std::sqrt (8.0), 1e-12);
    }
}

TEST (ReverbEngineSettings, DampingCoefficientsFollowTheLineLengths)
{
    // With a length of 0 the exponent is 0, so before prepare the high coefficient is 1 and the
    // low one 0 for any setting below 1. A setting of 1 gives exactly 0 and 1 whether the engine
    // is prepared or not.
    struct Case
    {
        bool prepared;
        double setting, high, low, tolerance;
    };
    // Line 0, right channel: 18734 samples at 44100 Hz once prepared, 0 before.
    for (const auto& c : { Case { true, 0.0, 0.99985, 1.467e-5, 5e-6 },
                           Case { true, 1.0, 0.0, 1.0, 0.0 },
                           Case { false, 0.0, 1.0, 0.0, 0.0 },
                           Case { false, 0.5, 1.0, 0.0, 0.0 },
                           Case { false, 1.0, 0.0, 1.0, 0.0 } })
    {
        SCOPED_TRACE (testing::Message() << "prepared " << c.prepared << ", setting " << c.setting);
        EngineUnderTest fixture;
        if (c.prepared)
            fixture.engine.prepare (44100.0);
        fixture.engine.setHighDamping (c.setting);
        fixture.engine.setLowDamping (c.setting);
        const auto& line = fixture.engine.getLine (0);
        EXPECT_NEAR (line.highDampCoefficient.load().right, c.high, c.tolerance);
        EXPECT_NEAR (line.lowDampCoefficient.load().right, c.low, c.tolerance);
    }

    EngineUnderTest fixture;
    fixture.engine.prepare (44100.0);
    fixture.engine.setHighDamping (0.3);
    fixture.engine.setLowDamping (0.3);
    const auto& line = fixture.engine.getLine (6);
    // The time factor is the square of 1 minus the setting: 0.7² = 0.49 for a setting of 0.3.
    const double t = 0.7 * 0.7;
    EXPECT_DOUBLE_EQ (line.highDampCoefficient.load().left,
                      std::exp2 (log2OfOneThousandth * line.lengths.load().left / (44100.0 * 20.0 * t)));
    EXPECT_DOUBLE_EQ (line.lowDampCoefficient.load().left,
                      1.0 - std::exp2 (log2OfOneThousandth * line.lengths.load().left / (44100.0 * 200.0 * t)));
}

TEST (ReverbEngineSettings, PitchSetsTheRatioAndRestartsTheReadPositions)
{
    EngineUnderTest fixture;
    auto& engine = fixture.engine;
    engine.setPitch (1.0); // before prepare: stored as computed
    // Pitch 1 gives a ratio of √1.8, −1 gives its inverse 1/√1.8, and 0 gives exactly 1.
    EXPECT_NEAR (engine.getLine (0).pitchRatio.load(), std::sqrt (1.8), 1e-12);
    EXPECT_EQ (engine.getLine (0).readPosition.load().left, 0.0);

    engine.prepare (44100.0);
    auto noise = makeNoise (777, 0.1f);
    // 777 samples move the write index away from 0, so the restart check below is not trivially
    // met.
    processInPlace (engine, noise);
    engine.setPitch (-1.0);
    EXPECT_NEAR (engine.getLine (4).pitchRatio.load(), 1.0 / std::sqrt (1.8), 1e-12);

    engine.setPitch (0.0);
    for (int i = 0; i < 8; ++i)
    {
        const auto& line = engine.getLine (i);
        EXPECT_EQ (line.pitchRatio.load(), 1.0);
        const auto write = static_cast<double> (line.writeIndex.load());
        const auto size = static_cast<double> (line.size.load());
        // After setPitch, each read position sits exactly one line length behind the write index.
        // The distance is measured around the ring, so a position that wrapped past the start
        // still matches.
        EXPECT_NEAR (ringDistance (line.readPosition.load().left, write - line.lengths.load().left, size), 0.0, 1e-9);
        EXPECT_NEAR (ringDistance (line.readPosition.load().right, write - line.lengths.load().right, size), 0.0, 1e-9);
    }
}

TEST (ReverbEngineSettings, SwitchesCompareWithOneHalf)
{
    EngineUnderTest fixture;
    auto& engine = fixture.engine;
    // A switch value of 0.5 or more turns it on and anything lower turns it off, so 0.5 itself
    // counts as on.
    engine.setEchoBounce (0.5);
    EXPECT_TRUE (engine.getEcho().bounce.load());
    engine.setEchoBounce (0.49);
    EXPECT_FALSE (engine.getEcho().bounce.load());
    engine.setMono (true);
    EXPECT_TRUE (engine.mono.load());
    engine.setMono (false);
    EXPECT_FALSE (engine.mono.load());
}
