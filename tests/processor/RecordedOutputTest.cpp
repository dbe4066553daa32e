/*
 * Runs a fixed table of scenarios through the processor, or through the engine alone, and reduces
 * each run to a hash of every output sample's bits, a sample count and the bits of the last left
 * and right samples. Run owns a processor, a fixed tempo and a seeded random source; each scenario
 * drives it with play, bypass, set and prepare, then finish adds the held peaks and clip flags.
 * Every scenario builds a new Run, so the table's order does not change any result. The main test
 * looks each result up by its name among the recorded outputs.
 */
#include "ProcessorTestSupport.h"
#include "RecordedOutputs.h"

#include "engine/ReverbEngine.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace ProcessorTestSupport;

// The output of a table of runs that together take every path of the engine (rates, block sizes, every setting and
// its automation between blocks, spread fades, pitch, beats with tempo changes, bypass, re-preparing, layouts, odd
// input), compared bit for bit with outputs recorded from the engine before it was made faster. Any change to the
// arithmetic's order, to fused multiply-adds or to what a block reads when shows up here as a changed fingerprint.
// A deliberate change of the sound re-records the table: the disabled test below prints it
// (--gtest_also_run_disabled_tests --gtest_filter=RecordedOutput.DISABLED_PrintsTheTable).

namespace
{
// FNV-1a over the bit patterns of every output sample, then of the held peaks and clip flags.
struct Fingerprint
{
    // Feeds the word a byte at a time, low byte first, so the hash does not depend on the host's
    // byte order; each byte is XORed in before the multiply.
    void add (std::uint32_t word)
    {
        for (int byte = 0; byte < 4; ++byte)
        {
            hash ^= (word >> (8 * byte)) & 0xffu;
            hash *= 0x100000001b3ull;
        }
    }

    // The float's bit pattern is hashed rather than its value, so -0 and +0, and NaNs with
    // different payloads, give different hashes; memcpy reads the bits without breaking aliasing
    // rules.
    void add (float value)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof bits);
        add (bits);
    }

    // The low 32 bits go in before the high 32 bits; swapping them would change every recorded
    // hash.
    void add (double value)
    {
        std::uint64_t bits;
        std::memcpy (&bits, &value, sizeof bits);
        add (static_cast<std::uint32_t> (bits));
        add (static_cast<std::uint32_t> (bits >> 32));
    }

    std::uint64_t hash = 0xcbf29ce484222325ull;
    // The count and last samples are kept apart from the hash, so a mismatch can also report the
    // length and the final values themselves.
    std::int64_t samples = 0;
    float lastLeft = 0.0f, lastRight = 0.0f;
};

struct FixedTempo : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        return info;
    }

    // The tempo is read on each getPosition call, so a scenario can change it between plays and
    // the next block sees the new value.
    double bpm = 120.0;
};

enum class Input
{
    silence,
    noise,
    loudNoise,
    impulse,
    oddValues, // noise with values that are not finite, and subnormal ones
};

// One processor, played in blocks whose sizes cycle through a list, with its output fingerprinted.
struct Run
{
    // The play head is attached before the program is chosen and the processor prepared, so the
    // processor has a tempo source from its first block. 4096 is the largest block the scenarios
    // use.
    Run (double rate, std::vector<int> sizes, int program = 0) : blockSizes (std::move (sizes))
    {
        processor.setPlayHead (&playHead);
        processor.setCurrentProgram (program);
        processor.prepareToPlay (rate, 4096);
        sampleRate = rate;
    }

    // Truncates toward zero: 0.2 s at 44100 Hz gives 8820 samples.
    int samplesFor (double seconds) const { return static_cast<int> (seconds * sampleRate); }

    void set (const char* id, float plainValue) { setPlain (processor, id, plainValue); }

    void prepare (double rate)
    {
        processor.prepareToPlay (rate, 4096);
        sampleRate = rate;
    }

    void play (double seconds, Input input) { playSamples (samplesFor (seconds), input); }

    // Block sizes keep cycling across calls, and the last block is cut down to what remains. The
    // next call then goes on with the next size in the list. A size of 0 processes an empty block
    // and uses up no samples, so the list needs at least one positive size for the loop to end.
    void playSamples (int samples, Input input)
    {
        while (samples > 0)
        {
            const int size = std::min (samples, nextBlockSize());
            block (size, input, false);
            samples -= size;
        }
    }

    // Counts whole blocks at their listed sizes, not seconds, and sends each one to
    // processBlockBypassed.
    void bypass (int blocks, Input input)
    {
        for (int i = 0; i < blocks; ++i)
            block (nextBlockSize(), input, true);
    }

    int nextBlockSize()
    {
        const int size = blockSizes[blockCount % blockSizes.size()];
        ++blockCount;
        return size;
    }

    float inputSample (Input input)
    {
        // A random value is drawn for every sample, whatever the input, so the random sequence
        // moves on by the same amount for silence as for noise. Noise that comes later therefore
        // depends on every sample played before it.
        const float value = random.nextFloat() - 0.5f;
        switch (input)
        {
            case Input::silence:
                return 0.0f;
            case Input::noise:
                return value;
            case Input::loudNoise:
                return 6.0f * value;
            case Input::impulse:
                // impulseDue is set again at the start of each block, so only the first sample of
                // channel 0 in each block gets 1.0.
                return impulseDue ? (impulseDue = false, 1.0f) : 0.0f;
            case Input::oddValues:
            {
                // Four of the 40 picks give a value that is not finite or is subnormal, about one
                // sample in ten; oddValues also takes one extra draw from the random source for
                // each sample.
                const int pick = random.nextInt (40);
                if (pick == 0)
                    return std::numeric_limits<float>::quiet_NaN();
                if (pick == 1)
                    return std::numeric_limits<float>::infinity();
                if (pick == 2)
                    return -std::numeric_limits<float>::infinity();
                if (pick == 3)
                    return std::numeric_limits<float>::denorm_min() * 5.0f;
                return value;
            }
        }
        return 0.0f;
    }

    void block (int size, Input input, bool bypassed)
    {
        // The buffer takes its channel count from the current output layout, so the mono layout
        // scenario runs one channel.
        const int channels = processor.getTotalNumOutputChannels();
        juce::AudioBuffer<float> buffer (channels, size);
        impulseDue = true;
        // Samples are filled one frame at a time, with channels inside, so the random draws
        // alternate between channels; the fingerprint below reads in the same order.
        for (int i = 0; i < size; ++i)
            for (int ch = 0; ch < channels; ++ch)
                buffer.setSample (ch, i, inputSample (input));

        juce::MidiBuffer midi;
        if (bypassed)
            processor.processBlockBypassed (buffer, midi);
        else
            processor.processBlock (buffer, midi);

        for (int i = 0; i < size; ++i)
            for (int ch = 0; ch < channels; ++ch)
                fingerprint.add (buffer.getSample (ch, i));
        fingerprint.samples += size;
        if (size > 0)
        {
            fingerprint.lastLeft = buffer.getSample (0, size - 1);
            // With a single channel, channels - 1 is 0, so both last values come from that
            // channel.
            fingerprint.lastRight = buffer.getSample (channels - 1, size - 1);
        }
    }

    // Adds the two held peaks and then the clip flags packed into one word, left in bit 0 and
    // right in bit 1: left clipped alone gives 1, both give 3.
    Fingerprint finish()
    {
        const auto& engine = *processor.engine;
        fingerprint.add (engine.heldPeak[0].load());
        fingerprint.add (engine.heldPeak[1].load());
        fingerprint.add (static_cast<std::uint32_t> (engine.clipped[0].load()) | (engine.clipped[1].load() ? 2u : 0u));
        return fingerprint;
    }

    FixedTempo playHead;
    TarnwickAudioProcessor processor;
    std::vector<int> blockSizes;
    size_t blockCount = 0;
    double sampleRate = 44100.0;
    juce::Random random { 1917 };
    bool impulseDue = true;
    Fingerprint fingerprint;
};

// Noise, then the tail in silence.
Fingerprint noiseThenTail (Run& run, double noiseSeconds, double tailSeconds)
{
    run.play (noiseSeconds, Input::noise);
    run.play (tailSeconds, Input::silence);
    return run.finish();
}

// Every listened parameter with values across its range, extremes included, moved one per block in turn.
const std::vector<std::pair<const char*, std::vector<float>>>& automatedValues()
{
    namespace id = ParameterIds;
    // Twenty parameters with four values each, fed into the loop below.
    static const std::vector<std::pair<const char*, std::vector<float>>> values {
        { id::highCut, { 23000.0f, 0.0f, 800.0f, 12000.0f } },
        { id::decay, { 0.1f, 120.0f, 2.5f, 9.0f } },
        { id::echoDelay, { 0.1f, 3000.0f, 45.0f, 260.0f } },
        { id::echoDelayBeats, { 0.0f, 0.25f, 1.0f, 3.0f } },
        { id::echoFeedback, { 0.0f, 99.9f, 35.0f, 70.0f } },
        { id::echoBounce, { 0.0f, 0.49f, 0.5f, 1.0f } },
        { id::mono, { 1.0f, 0.0f, 0.7f, 0.2f } },
        { id::lrCross, { 1.0f, 0.0f, 0.6f, 0.3f } },
        { id::echoGain, { -100.0f, 0.0f, -12.0f, -3.0f } },
        { id::lowCut, { 0.0f, 23000.0f, 150.0f, 20.0f } },
        { id::spread, { 0.0f, 1.0f, 0.35f, 0.8f } },
        { id::pitch, { -1.0f, 1.0f, 0.25f, 0.0f } },
        { id::inputDelay, { 0.0f, 1000.0f, 12.0f, 80.0f } },
        { id::lowDamp, { 0.0f, 1.0f, 0.3f, 0.6f } },
        { id::highDamp, { 0.0f, 1.0f, 0.4f, 0.8f } },
        { id::dry, { -100.0f, 0.0f, -6.0f, -20.0f } },
        { id::wet, { -100.0f, 0.0f, -3.0f, -9.0f } },
        { id::dryToggle, { 0.0f, 1.0f, 0.4f, 0.9f } },
        { id::beats, { 1.0f, 0.0f, 1.0f, 0.0f } },
        { id::animate, { 0.0f, 1.0f, 0.0f, 1.0f } },
    };
    return values;
}

// The name is the key for its recording, so renaming a case needs a new recording.
struct Case
{
    const char* name;
    std::function<Fingerprint()> run;
};

const std::vector<Case>& cases()
{
    namespace id = ParameterIds;
    // Built once on first use; each entry's lambda makes its own Run, so a case can run again and
    // give the same fingerprint.
    static const std::vector<Case> table {
        { "program 0 at 44.1 kHz, blocks of 512",
          [] { Run run (44100.0, { 512 }); return noiseThenTail (run, 0.2, 0.3); } },
        { "program 0 at 22.05 kHz, blocks of 1",
          [] { Run run (22050.0, { 1 }); return noiseThenTail (run, 0.1, 0.15); } },
        { "program 0 at 48 kHz, blocks of 7",
          [] { Run run (48000.0, { 7 }); return noiseThenTail (run, 0.1, 0.15); } },
        { "program 0 at 96 kHz, blocks of 4096",
          [] { Run run (96000.0, { 4096 }); return noiseThenTail (run, 0.1, 0.3); } },
        { "program 0 at 48 kHz, mixed and empty blocks",
          [] { Run run (48000.0, { 1, 7, 64, 0, 512, 4096, 0, 3 }); return noiseThenTail (run, 0.15, 0.2); } },
        { "short lines at 32 kHz",
          [] { Run run (32000.0, { 256 }); run.set (id::spread, 0.0f); return noiseThenTail (run, 0.05, 0.1); } },
        { "short lines at 88.2 kHz",
          [] { Run run (88200.0, { 512 }); run.set (id::spread, 0.0f); return noiseThenTail (run, 0.05, 0.1); } },
        { "short lines at 176.4 kHz",
          [] { Run run (176400.0, { 1024 }); run.set (id::spread, 0.1f); return noiseThenTail (run, 0.03, 0.06); } },
        { "short lines at 192 kHz",
          [] { Run run (192000.0, { 64 }); run.set (id::spread, 0.0f); return noiseThenTail (run, 0.03, 0.06); } },
        { "program 15 (small room)", [] { Run run (48000.0, { 480 }, 15); return noiseThenTail (run, 0.1, 0.2); } },
        { "program 28 (beats on)", [] { Run run (44100.0, { 512 }, 28); return noiseThenTail (run, 0.1, 0.3); } },
        { "program 36 (mono)", [] { Run run (48000.0, { 256 }, 36); return noiseThenTail (run, 0.1, 0.2); } },
        { "program 39 (pitch down, long decay)",
          [] { Run run (44100.0, { 512 }, 39); return noiseThenTail (run, 0.1, 0.3); } },
        { "program 49 (pitch up, no bounce)",
          [] { Run run (48000.0, { 128 }, 49); return noiseThenTail (run, 0.1, 0.2); } },
        { "program 55 (defaults)", [] { Run run (44100.0, { 512 }, 55); return noiseThenTail (run, 0.1, 0.2); } },
        { "program 63 (spread 0)", [] { Run run (96000.0, { 512 }, 63); return noiseThenTail (run, 0.05, 0.1); } },
        { "every setting automated between blocks",
          []
          {
              Run run (48000.0, { 64, 7, 128 }, 0);
              const auto& values = automatedValues();
              // Step % 20 picks the parameter and step / 20 picks which of its four values, so the
              // first 20 steps set every parameter to its first value, and so on for 80 steps. At
              // 300 samples each, that is 24000 samples, 0.5 s at 48 kHz. The blocks of 64, 7 and
              // 128 add up to 199, so changes fall at different points in the cycle: the first 300
              // samples end 30 samples into a 128 block.
              for (int step = 0; step < 4 * static_cast<int> (values.size()); ++step)
              {
                  const auto& [parameter, choices] = values[static_cast<size_t> (step) % values.size()];
                  run.set (parameter, choices[static_cast<size_t> (step) / values.size()]);
                  run.playSamples (300, Input::noise);
              }
              run.play (0.1, Input::silence);
              return run.finish();
          } },
        { "spread changes with fades, one pending",
          []
          {
              Run run (22050.0, { 512 });
              run.play (0.2, Input::noise);
              run.set (id::spread, 0.2f); // starts a fade
              run.play (0.1, Input::noise);
              run.set (id::spread, 0.9f); // waits for the fade
              run.play (0.1, Input::noise);
              run.set (id::spread, 0.4f); // replaces the waiting one
              run.play (1.1, Input::noise);
              run.play (0.2, Input::silence);
              return run.finish();
          } },
        { "pitch up", [] { Run run (44100.0, { 512 }); run.set (id::pitch, 1.0f); return noiseThenTail (run, 0.1, 0.3); } },
        { "pitch down",
          [] { Run run (44100.0, { 512 }); run.set (id::pitch, -1.0f); return noiseThenTail (run, 0.1, 0.3); } },
        { "pitch moved while playing",
          []
          {
              Run run (48000.0, { 256 });
              run.set (id::spread, 0.3f);
              for (float pitch : { 0.3f, -0.7f, 1.0f, -1.0f, 0.0f })
              {
                  run.set (id::pitch, pitch);
                  run.play (0.06, Input::noise);
              }
              run.play (0.1, Input::silence);
              return run.finish();
          } },
        { "beats on and off with tempo changes",
          []
          {
              Run run (48000.0, { 512 });
              run.set (id::echoGain, 0.0f);
              run.set (id::echoFeedback, 60.0f);
              run.set (id::echoDelayBeats, 0.25f);
              run.set (id::beats, 1.0f);
              run.play (0.1, Input::noise);
              // Changing the tempo while beats are on makes the echo length follow the host, block
              // by block.
              run.playHead.bpm = 90.0;
              run.play (0.1, Input::noise);
              run.playHead.bpm = 140.0;
              run.play (0.1, Input::noise);
              run.set (id::beats, 0.0f);
              run.play (0.1, Input::noise);
              run.set (id::echoDelayBeats, 0.0f); // no echo ring
              run.set (id::beats, 1.0f);
              run.play (0.1, Input::noise);
              run.play (0.1, Input::silence);
              return run.finish();
          } },
        { "switches: bounce, cross, mono, dry off",
          []
          {
              Run run (44100.0, { 512 });
              run.set (id::echoGain, -3.0f);
              for (int combination = 0; combination < 16; ++combination)
              {
                  // Each of the 16 values turns on a different set of the four switches. Bit 8
                  // turns the dry path off, so dryToggle is 0 when that bit is set.
                  run.set (id::echoBounce, (combination & 1) != 0 ? 1.0f : 0.0f);
                  run.set (id::lrCross, (combination & 2) != 0 ? 1.0f : 0.0f);
                  run.set (id::mono, (combination & 4) != 0 ? 1.0f : 0.0f);
                  run.set (id::dryToggle, (combination & 8) != 0 ? 0.0f : 1.0f);
                  run.play (0.025, Input::noise);
              }
              run.play (0.1, Input::silence);
              return run.finish();
          } },
        { "bypass resets",
          []
          {
              Run run (48000.0, { 256 });
              run.play (0.15, Input::noise);
              // A bypass comes after the spread change, so a pending fade runs into a bypassed
              // block.
              run.bypass (3, Input::noise);
              run.play (0.1, Input::noise);
              run.set (id::spread, 0.2f);
              run.bypass (1, Input::noise);
              return noiseThenTail (run, 0.1, 0.1);
          } },
        { "prepared again at other rates",
          []
          {
              Run run (44100.0, { 512 });
              run.set (id::echoDelay, 90.0f);
              run.play (0.1, Input::noise);
              // samplesFor uses the new rate after each prepare, so 0.05 s at 96 kHz is 4800
              // samples.
              run.prepare (96000.0);
              run.play (0.05, Input::noise);
              run.prepare (22050.0);
              run.play (0.1, Input::noise);
              run.prepare (44100.0);
              return noiseThenTail (run, 0.05, 0.1);
          } },
        { "mono layout",
          []
          {
              Run run (48000.0, { 512 });
              // Both buses are set to mono and the processor is prepared again, so the engine runs
              // with the new layout before any block.
              run.processor.setChannelLayoutOfBus (true, 0, juce::AudioChannelSet::mono());
              run.processor.setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::mono());
              run.prepare (48000.0);
              return noiseThenTail (run, 0.1, 0.15);
          } },
        { "input that is not finite or subnormal",
          [] { Run run (44100.0, { 333 }); run.play (0.1, Input::oddValues); return noiseThenTail (run, 0.0, 0.1); } },
        { "full-scale output clips",
          []
          {
              Run run (44100.0, { 512 });
              run.set (id::wet, 0.0f);
              run.set (id::echoGain, 0.0f);
              // loudNoise reaches about ±3, so with wet and echo gain at 0 dB the output goes past
              // full scale and the clip flags are set by the end.
              run.play (0.05, Input::loudNoise);
              return noiseThenTail (run, 0.0, 0.05);
          } },
        { "input delay and echo at their extremes",
          []
          {
              Run run (22050.0, { 512 });
              run.set (id::inputDelay, 1000.0f);
              run.set (id::echoDelay, 0.1f);
              run.set (id::echoGain, 0.0f);
              run.play (0.1, Input::noise);
              run.set (id::inputDelay, 0.0f);
              run.set (id::echoDelay, 3000.0f);
              run.play (0.1, Input::noise);
              return noiseThenTail (run, 0.0, 0.1);
          } },
        { "impulse into a long undamped decay",
          []
          {
              Run run (44100.0, { 512 });
              run.set (id::decay, 120.0f);
              run.set (id::highDamp, 0.0f);
              run.set (id::lowDamp, 0.0f);
              run.set (id::spread, 0.2f);
              // A single block of one sample carries the impulse, on the left channel only, then
              // 0.4 s of silence.
              run.playSamples (1, Input::impulse);
              run.play (0.4, Input::silence);
              return run.finish();
          } },
        { "processed before being prepared",
          []
          {
              // The engine is never prepared, and finish is not used here. The fingerprint is
              // built by hand in the same left-then-right order as Run, with no peaks or clip
              // flags.
              EngineUnderTest fixture; // an engine without lines yet: the dry signal alone
              auto input = makeNoise (2048, 0.5f);
              StereoBlock output (2048);
              const float* in[] = { input.left.data(), input.right.data() };
              float* out[] = { output.left.data(), output.right.data() };
              applyChurchAmbience (fixture.engine);
              fixture.engine.process (in, out, 2048);
              Fingerprint fingerprint;
              for (size_t i = 0; i < output.size(); ++i)
              {
                  fingerprint.add (output.left[i]);
                  fingerprint.add (output.right[i]);
              }
              fingerprint.samples = 2048;
              fingerprint.lastLeft = output.left.back();
              fingerprint.lastRight = output.right.back();
              return fingerprint;
          } },
        { "engine alone, separate buffers, subnormals kept",
          []
          {
              EngineUnderTest fixture;
              fixture.engine.prepare (44100.0);
              applyChurchAmbience (fixture.engine);
              fixture.engine.setDecay (0.1);
              // The in and out pointers are rebuilt inside the loop because input is replaced
              // after each block, so pointers taken before would not point at its new data.
              auto input = makeImpulse (512, 1e-36f, -1e-37f);
              StereoBlock output (512);
              Fingerprint fingerprint;
              for (int block = 0; block < 20; ++block)
              {
                  const float* in[] = { input.left.data(), input.right.data() };
                  float* out[] = { output.left.data(), output.right.data() };
                  fixture.engine.process (in, out, 512);
                  for (size_t i = 0; i < output.size(); ++i)
                  {
                      fingerprint.add (output.left[i]);
                      fingerprint.add (output.right[i]);
                  }
                  input = StereoBlock (512);
              }
              // Twenty blocks of 512 make 10240 samples, set by hand as no Run counts them here.
              fingerprint.samples = 20 * 512;
              fingerprint.lastLeft = output.left.back();
              fingerprint.lastRight = output.right.back();
              return fingerprint;
          } },
    };
    return table;
}

// Comparing bits instead of float values makes -0 differ from +0 and lets a NaN equal itself.
std::uint32_t bitsOf (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof bits);
    return bits;
}

} // namespace

TEST (RecordedOutput, EveryRunMatchesItsRecordingBitForBit)
{
    // Recordings are keyed by name, so two recordings with the same name would count as one.
    std::map<std::string, const RecordedOutput*> recorded;
    for (const auto& entry : recordedOutputs)
        recorded[entry.name] = &entry;

    for (const auto& testCase : cases())
    {
        SCOPED_TRACE (testCase.name);
        const auto result = testCase.run();
        const auto found = recorded.find (testCase.name);
        // ASSERT ends the whole test at the first case with no recording, so any later cases are
        // not checked.
        ASSERT_NE (found, recorded.end()) << "no recording";
        const auto& expected = *found->second;
        EXPECT_EQ (result.samples, expected.samples);
        EXPECT_EQ (bitsOf (result.lastLeft), expected.lastLeft) << "last left sample " << result.lastLeft;
        EXPECT_EQ (bitsOf (result.lastRight), expected.lastRight) << "last right sample " << result.lastRight;
        EXPECT_EQ (result.hash, expected.hash);
    }
    // Every case has already been found, so equal sizes mean no recording is left without a case,
    // as long as the case names are all different.
    EXPECT_EQ (recorded.size(), cases().size());
}

TEST (RecordedOutput, DISABLED_PrintsTheTable)
{
    for (const auto& testCase : cases())
    {
        const auto result = testCase.run();
        // Prints one line per case with its name, hash, sample count, and last left and right
        // bits, ready to paste into the recorded table. The cinttypes macros keep the 64-bit and
        // 32-bit formats right on every platform.
        std::printf ("    { \"%s\", 0x%016" PRIx64 "ull, %" PRId64 ", 0x%08" PRIx32 "u, 0x%08" PRIx32 "u },\n",
                     testCase.name, result.hash, result.samples, bitsOf (result.lastLeft), bitsOf (result.lastRight));
    }
}
