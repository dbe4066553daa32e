/*
 * Drives TarnwickAudioProcessor directly, without a host, to check what it reports, which bus
 * layouts it accepts, and how processBlock and processBlockBypassed route audio through its
 * engine. Stereo and mono output are compared sample for sample with a second instance's engine
 * called directly. Engine resets are seen through the engine's pending spread flag, which each
 * test first clears with updateSpread. The tempo tests feed a FixedTempo play head and read the
 * echo's size and index. With parBeats at 1, the size follows the sample rate times 60 over the
 * tempo: 48000 Hz at 120 beats per minute gives 24000 frames.
 */
#include "ProcessorTestSupport.h"

#include "engine/ReverbEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace ProcessorTestSupport;

namespace
{
constexpr double sampleRate = 48000.0;
// Each processed block moves the echo's index on by this many frames, which
// AnUnchangedTempoResizesOnlyOnce counts.
constexpr int blockSize = 256;

// A play head whose answer each test sets: no position at all when hasPosition is false, a
// position without a tempo while bpm is empty, and otherwise that tempo.
struct FixedTempo : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};
        PositionInfo info;
        if (bpm.has_value())
            info.setBpm (*bpm);
        return info;
    }

    bool hasPosition = true;
    std::optional<double> bpm;
};

// Fills every channel with values in [-0.5, 0.5) from a Random seeded with seed, so equal seeds
// give equal blocks for the instance under test and its reference.
juce::AudioBuffer<float> noiseBlock (int channels, int samples, int seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (ch, i, random.nextFloat() - 0.5f);
    return buffer;
}

void process (TarnwickAudioProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

void processSilence (TarnwickAudioProcessor& processor)
{
    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), blockSize);
    buffer.clear();
    process (processor, buffer);
}

void bypass (TarnwickAudioProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    processor.processBlockBypassed (buffer, midi);
}

// An exact comparison with no tolerance, because the engine paths must match bit for bit; buffers
// of different shapes count as unequal.
bool buffersEqual (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (ch, i) != b.getSample (ch, i))
                return false;
    return true;
}

// Accepts any layout, as a host may force one on a plug-in.
struct AnyLayout : public TarnwickAudioProcessor
{
    // The plain processor rejects mono input with stereo output (see the layout table), so this
    // override is what lets the unequal-counts test force that layout.
    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
};

struct TempoFixture : public testing::Test
{
    TempoFixture()
    {
        processor.setPlayHead (&playHead);
        processor.prepareToPlay (sampleRate, blockSize);
        setPlain (processor, "parEchoDelayBPM", 1.0f);
    }

    // The echo ring's length in frames and its position, which advances one block per processed
    // block and starts over when the ring is resized.
    int echoFrames() { return processor.engine->getEcho().size; }
    int echoIndex() { return processor.engine->getEcho().index; }

    // Declared before processor, so it is destroyed after the processor that holds a pointer to it
    // from the constructor on.
    FixedTempo playHead;
    TarnwickAudioProcessor processor;
};
} // namespace

TEST (AudioProcessor, AnswersTheHostsQuestions)
{
    TarnwickAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Tarnwick 4");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), std::numeric_limits<double>::infinity());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    processor.prepareToPlay (sampleRate, blockSize);
    EXPECT_EQ (processor.getLatencySamples(), 0);
}

TEST (AudioProcessor, AcceptsEqualMonoOrStereoLayoutsOnly)
{
    using Set = juce::AudioChannelSet;
    auto layout = [] (std::optional<Set> in, std::optional<Set> out) {
        juce::AudioProcessor::BusesLayout l;
        if (in)
            l.inputBuses.add (*in);
        if (out)
            l.outputBuses.add (*out);
        return l;
    };
    // Only matching mono or matching stereo, on one input and one output bus, passes; a missing
    // output bus or a disabled input fails as well.
    const struct { const char* label; juce::AudioProcessor::BusesLayout layout; bool supported; } rows[] = {
        { "mono/mono", layout (Set::mono(), Set::mono()), true },
        { "stereo/stereo", layout (Set::stereo(), Set::stereo()), true },
        { "mono/stereo", layout (Set::mono(), Set::stereo()), false },
        { "stereo/mono", layout (Set::stereo(), Set::mono()), false },
        { "LCR", layout (Set::createLCR(), Set::createLCR()), false },
        { "quadraphonic", layout (Set::quadraphonic(), Set::quadraphonic()), false },
        { "no output bus", layout (Set::stereo(), std::nullopt), false },
        { "disabled input", layout (Set::disabled(), Set::stereo()), false },
    };
    TarnwickAudioProcessor processor;
    for (const auto& row : rows)
        EXPECT_EQ (processor.checkBusesLayoutSupported (row.layout), row.supported) << row.label;
}

TEST (AudioProcessor, StereoRunsTheEngineInPlaceOnBothChannels)
{
    TarnwickAudioProcessor processor, reference;
    processor.prepareToPlay (sampleRate, blockSize);
    reference.prepareToPlay (sampleRate, blockSize);

    for (int block = 0; block < 4; ++block)
    {
        auto buffer = noiseBlock (2, blockSize, block);
        auto expected = buffer;
        process (processor, buffer);
        // The reference's engine gets the same input directly; exact equality shows that
        // processBlock runs the engine in place and adds nothing around it.
        reference.engine->process (expected.getArrayOfReadPointers(), expected.getArrayOfWritePointers(), blockSize);
        EXPECT_TRUE (buffersEqual (buffer, expected)) << block;
    }
}

TEST (AudioProcessor, MonoCarriesTheEnginesRightOutput)
{
    TarnwickAudioProcessor processor, reference;
    ASSERT_TRUE (processor.setChannelLayoutOfBus (true, 0, juce::AudioChannelSet::mono()));
    ASSERT_TRUE (processor.setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::mono()));
    processor.prepareToPlay (sampleRate, blockSize);
    reference.prepareToPlay (sampleRate, blockSize);

    for (int block = 0; block < 4; ++block)
    {
        auto buffer = noiseBlock (1, blockSize, block);
        // The engine works in stereo, so the reference gets the mono input on both of its inputs,
        // and the processor's single output must equal the engine's right channel, index 1.
        juce::AudioBuffer<float> inputs (2, blockSize), outputs (2, blockSize);
        inputs.copyFrom (0, 0, buffer, 0, 0, blockSize);
        inputs.copyFrom (1, 0, buffer, 0, 0, blockSize);
        process (processor, buffer);
        reference.engine->process (inputs.getArrayOfReadPointers(), outputs.getArrayOfWritePointers(), blockSize);
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (buffer.getSample (0, i), outputs.getSample (1, i)) << block << ", " << i;
    }
}

TEST (AudioProcessor, UnequalChannelCountsGiveSilenceAndLeaveTheEngineAlone)
{
    AnyLayout processor;
    ASSERT_TRUE (processor.setChannelLayoutOfBus (true, 0, juce::AudioChannelSet::mono()));
    ASSERT_EQ (processor.getTotalNumInputChannels(), 1);
    ASSERT_EQ (processor.getTotalNumOutputChannels(), 2);
    processor.prepareToPlay (sampleRate, blockSize);
    // Clears the pending spread flag, so a set flag after the bypassed block would mean the engine
    // had been reset.
    processor.engine->updateSpread();

    auto buffer = noiseBlock (2, blockSize, 1);
    process (processor, buffer);
    EXPECT_EQ (buffer.getMagnitude (0, blockSize), 0.0f);

    buffer = noiseBlock (2, blockSize, 2);
    bypass (processor, buffer);
    EXPECT_EQ (buffer.getMagnitude (0, blockSize), 0.0f);
    EXPECT_FALSE (processor.engine->isSpreadChangePending()); // not reset
}

TEST (AudioProcessor, BypassPassesAudioAndResetsTheEngineOnce)
{
    TarnwickAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);
    auto& engine = *processor.engine;

    // Twenty processed blocks give the engine a tail and count as processing, so the next bypassed
    // block has a reason to reset.
    for (int block = 0; block < 20; ++block)
    {
        auto noise = noiseBlock (2, blockSize, block);
        process (processor, noise);
    }
    EXPECT_FALSE (engine.isSpreadChangePending());

    auto buffer = noiseBlock (2, blockSize, 99);
    const auto input = buffer;
    bypass (processor, buffer);
    EXPECT_TRUE (buffersEqual (buffer, input));
    EXPECT_TRUE (engine.isSpreadChangePending()); // the reset re-reads the spread

    // Clearing the flag by hand shows whether the second bypassed block resets the engine again.
    engine.updateSpread();
    bypass (processor, buffer);
    EXPECT_FALSE (engine.isSpreadChangePending()); // a second bypassed block does nothing more

    // The reset silenced the tail: with the dry path off, silence stays silent.
    setPlain (processor, "parDryToggle", 0.0f);
    juce::AudioBuffer<float> silence (2, blockSize);
    silence.clear();
    process (processor, silence);
    EXPECT_EQ (silence.getMagnitude (0, blockSize), 0.0f);

    bypass (processor, buffer);
    EXPECT_TRUE (engine.isSpreadChangePending()); // processed again, so the next bypass resets again
}

TEST (AudioProcessor, ANewInstanceResetsOnItsFirstBypassedBlock)
{
    TarnwickAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);
    // Clears whatever prepareToPlay left pending, so a set flag afterwards comes from the bypassed
    // block alone.
    processor.engine->updateSpread();
    auto buffer = noiseBlock (2, blockSize, 3);
    bypass (processor, buffer);
    EXPECT_TRUE (processor.engine->isSpreadChangePending());
}

TEST (AudioProcessor, MidiIsLeftAsItCame)
{
    TarnwickAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 3);
    midi.addEvent (juce::MidiMessage::controllerEvent (2, 7, 100), 100);
    // Kept to compare against after both the processed and the bypassed block; events are matched
    // by sample position and description.
    const juce::MidiBuffer copy (midi);

    auto buffer = noiseBlock (2, blockSize, 5);
    processor.processBlock (buffer, midi);
    processor.processBlockBypassed (buffer, midi);

    ASSERT_EQ (midi.getNumEvents(), copy.getNumEvents());
    auto expected = copy.begin();
    for (const auto event : midi)
    {
        const auto other = *expected++;
        EXPECT_EQ (event.samplePosition, other.samplePosition);
        EXPECT_TRUE (event.getMessage().getDescription() == other.getMessage().getDescription());
    }
}

TEST (AudioProcessor, WithoutATempoTheFirstBlockSizesTheEchoForOneHundredTwentyBeatsPerMinute)
{
    // Three ways a host can lack a tempo: no play head, a play head that gives no position, and a
    // position that has no tempo.
    FixedTempo withoutPosition, withoutTempo;
    withoutPosition.hasPosition = false;
    const struct { const char* label; juce::AudioPlayHead* playHead; } hosts[] = {
        { "no play head", nullptr }, { "no position", &withoutPosition }, { "no tempo", &withoutTempo },
    };
    for (const auto& host : hosts)
    {
        TarnwickAudioProcessor processor;
        processor.setPlayHead (host.playHead);
        processor.prepareToPlay (sampleRate, blockSize);
        setPlain (processor, "parEchoDelayBPM", 1.0f);
        setPlain (processor, "parBeats", 1.0f);
        processor.lastBpm = 77.0; // whatever it held, the first block adopts the missing tempo
        processSilence (processor);
        EXPECT_EQ (processor.lastBpm, 120.0) << host.label;
        // 48000 Hz at 120 beats per minute: 48000 × 60 / 120 = 24000 frames.
        EXPECT_EQ (processor.engine->getEcho().size, 24000) << host.label;
    }
}

TEST_F (TempoFixture, TempiThatMeanNothingCountAsMissing)
{
    setPlain (processor, "parBeats", 1.0f);
    for (double bpm : { 0.0, -90.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        // Each bad tempo follows a block at 90, so lastBpm holds 90 first, and the 120 afterwards
        // can only come from treating the bad tempo as missing.
        playHead.bpm = 90.0;
        processSilence (processor);
        playHead.bpm = bpm;
        processSilence (processor);
        EXPECT_EQ (processor.lastBpm, 120.0) << bpm;
        EXPECT_EQ (echoFrames(), 24000) << bpm;
    }
    playHead.bpm.reset();
    processSilence (processor);
    EXPECT_EQ (processor.lastBpm, 120.0);
}

TEST_F (TempoFixture, AnUnchangedTempoResizesOnlyOnce)
{
    playHead.bpm = 90.0;
    setPlain (processor, "parBeats", 1.0f);
    processSilence (processor);
    // 48000 × 60 / 90 = 32000 frames, and the index sits one block in, after the resize this block
    // made.
    EXPECT_EQ (echoFrames(), 32000);
    EXPECT_EQ (echoIndex(), blockSize);

    processSilence (processor);
    processSilence (processor);
    EXPECT_EQ (echoIndex(), 3 * blockSize); // a resize would have restarted the ring
}

TEST_F (TempoFixture, TempoChangesWaitWhileBeatsAreOff)
{
    playHead.bpm = 120.0;
    setPlain (processor, "parBeats", 1.0f);
    processSilence (processor);
    setPlain (processor, "parBeats", 0.0f);
    // With beats off, the echo takes its length from parEchoDelay: 100 gives 4800 frames, a tenth
    // of a second at 48000 Hz.
    setPlain (processor, "parEchoDelay", 100.0f);

    // The host now reports 60, but lastBpm keeps 120 while beats are off.
    playHead.bpm = 60.0;
    processSilence (processor);
    EXPECT_EQ (processor.lastBpm, 120.0);
    EXPECT_EQ (echoFrames(), 4800);

    setPlain (processor, "parBeats", 1.0f); // against the older tempo
    EXPECT_EQ (echoFrames(), 24000);
    processSilence (processor); // the next block adopts the host's
    EXPECT_EQ (processor.lastBpm, 60.0);
    // 48000 × 60 / 60 = 48000 frames.
    EXPECT_EQ (echoFrames(), 48000);
}

TEST (AudioProcessor, BeatsBeforePlaybackAreSizedAtOneHundredTwentyThenForTheHost)
{
    TarnwickAudioProcessor processor; // not prepared: the engine runs at 44100 Hz
    setPlain (processor, "parEchoDelayBPM", 1.0f);
    setPlain (processor, "parBeats", 1.0f);
    // 44100 × 60 / 120 = 22050 frames.
    EXPECT_EQ (processor.engine->getEcho().size, 22050);

    // The first block sizes the echo for the host, even at the same tempo, so it follows the prepared rate.
    FixedTempo playHead;
    playHead.bpm = 120.0;
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (sampleRate, blockSize);
    processSilence (processor);
    EXPECT_EQ (processor.engine->getEcho().size, 24000);
}
