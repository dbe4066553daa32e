#include "ProcessorTestSupport.h"
#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace ProcessorTestSupport;

// Thousands of damaged states, each a valid one with a few faults of the kinds damaged projects and hostile hosts
// bring, restored one after the other into one processor that plays audio in between. The faults come from a
// fixed seed, so a failure names the block that caused it and comes back on every run.

namespace
{
constexpr int seed = 4711;
constexpr int numBlocks = 3000;
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 128;

std::string textOf (const juce::MemoryBlock& block)
{
    return std::string (static_cast<const char*> (block.getData()) + 8, block.getSize() - 9);
}

// The framework's framing: magic number, the text's length, the text and a zero byte.
juce::MemoryBlock framed (const std::string& text, juce::uint32 declaredLength)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt (int (declaredLength));
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

// Valid states of every shape the processor reads: its own states, a program file and a factory program.
std::vector<std::string> validTexts()
{
    std::vector<std::string> texts;

    TarnwickAudioProcessor processor;
    texts.push_back (textOf (stateOf (processor)));

    processor.setCurrentProgram (28);
    setPlain (processor, "parDecay", 7.5f);
    processor.changeProgramName (28, juce::CharPointer_UTF8 ("Salle de concert \xe2\x80\x94 grande"));
    processor.uiHeight = 800;
    texts.push_back (textOf (stateOf (processor)));

    processor.changeProgramName (28, juce::CharPointer_UTF8 ("\xe5\xa4\xa7\xe8\x81\x96\xe5\xa0\x82"));
    juce::XmlElement element ("save");
    processor.writeStateToXml (element);
    texts.push_back (element.toString().toStdString()); // a program file: declaration, CR LF, wrapped attributes

    // A hand-edited program file with its name as raw UTF-8.
    auto handEdited = element.toString().replace ("&#22823;&#32854;&#22530;", "\xe5\xa4\xa7\xe8\x81\x96\xe5\xa0\x82");
    texts.push_back (handEdited.toStdString());

    texts.push_back (processor.presetList->copyOfPreset (40)->toString().toStdString());
    return texts;
}

class Mutator
{
public:
    explicit Mutator (juce::Random& r) : random (r) {}

    juce::MemoryBlock mutate (std::string text)
    {
        const int numFaults = 1 + random.nextInt (4);
        for (int i = 0; i < numFaults; ++i)
            faults[size_t (random.nextInt (int (faults.size())))](text);

        // Mostly framed as the framework frames it, so that the faults reach the reader; else the length lies too.
        juce::uint32 length = juce::uint32 (text.size());
        if (random.nextInt (5) == 0)
        {
            const juce::uint32 lies[] = { 0, length + 1, length - 1, length * 2, 0x7fffffff, 0x80000000,
                                          0xffffffff, juce::uint32 (random.nextInt()) };
            length = lies[random.nextInt (int (std::size (lies)))];
        }
        return framed (text, length);
    }

private:
    size_t position (const std::string& text) { return size_t (random.nextInt (int (text.size()) + 1)); }

    void insert (std::string& text, const std::string& piece) { text.insert (position (text), piece); }

    template <size_t n>
    const char* pick (const char* const (&pieces)[n])
    {
        return pieces[random.nextInt (int (n))];
    }

    // The value of a random attribute: where a number is stored.
    bool findValue (const std::string& text, size_t& start, size_t& end)
    {
        const auto from = text.find ("=\"", position (text));
        if (from == std::string::npos)
            return false;
        start = from + 2;
        end = text.find ('"', start);
        return end != std::string::npos;
    }

    juce::Random& random;

    const std::vector<std::function<void (std::string&)>> faults {
        [this] (std::string& t) { // bit flips
            if (! t.empty())
                t[position (t) % t.size()] ^= char (1 << random.nextInt (8));
        },
        [this] (std::string& t) { // random bytes
            std::string bytes;
            for (int i = random.nextInt (8); i >= 0; --i)
                bytes += char (random.nextInt (256));
            insert (t, bytes);
        },
        [this] (std::string& t) { // bytes that are not UTF-8, and sequences cut short
            const char* const bytes[] = { "\x80", "\xbf", "\xc0\xaf", "\xc1", "\xf5", "\xff", "\xed\xa0\x80",
                                          "\xe2\x82", "\xf0\x9f\x98", "\xf4\x90\x80\x80" };
            insert (t, pick (bytes));
        },
        [this] (std::string& t) { // truncation
            t.resize (position (t));
        },
        [this] (std::string& t) { // a piece cut out
            const auto from = position (t);
            t.erase (from, size_t (random.nextInt (32)));
        },
        [this] (std::string& t) { // numbers past any range, and no numbers at all
            const char* const numbers[] = { "1e99999999999", "-1e99999999999", "1e-99999999999", "2147483648",
                                            "-2147483648e-5", "99999999999999999999999999999", "nan", "-inf",
                                            "0x10", "", " 0.5", "1e", ".", "-", "1.5e+", "0.3e3000000000000" };
            size_t start = 0, end = 0;
            if (findValue (t, start, end))
                t.replace (start, end - start, pick (numbers));
        },
        [this] (std::string& t) { // an attribute given twice
            size_t start = 0, end = 0;
            if (! findValue (t, start, end))
                return;
            auto nameStart = t.rfind (' ', start);
            nameStart = nameStart == std::string::npos ? 0 : nameStart;
            const auto attribute = t.substr (nameStart, end + 1 - nameStart);
            const auto tagEnd = t.find ("/>");
            t.insert (tagEnd == std::string::npos ? position (t) : tagEnd, attribute);
        },
        [this] (std::string& t) { // references, whole and broken
            const char* const references[] = { "&", "&#x", "&#", "&amp", "&lt;", "&#x7fffffff;", "&#99999999999999;",
                                               "&#xd800;", "&#0;", "&unknown;", "&a\xa3;" };
            insert (t, pick (references));
        },
        [this] (std::string& t) { // markup
            const char* const markup[] = { "<", ">", "/>", "\"", "'", "<a>", "</a>", "<?", "?>", "<!--", "<![CDATA[",
                                           "<!DOCTYPE a [<!ENTITY e \"&e;\">]>", "=", "\r\n" };
            insert (t, pick (markup));
        },
    };
};

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return false;
    return true;
}

void playNoise (TarnwickAudioProcessor& processor, juce::Random& random, juce::AudioBuffer<float>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, 0.5f * (random.nextFloat() - 0.5f));
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

// Energy of the reverb's answer to an impulse after the dry sound, once freshly prepared: the engine's modulation
// draws continue across preparations, so two processors with different pasts sound alike but not bit for bit.
double tailEnergy (TarnwickAudioProcessor& processor)
{
    processor.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    double energy = 0.0;
    for (int b = 0; b < 64; ++b)
    {
        buffer.clear();
        if (b == 0)
            buffer.setSample (0, 0, 1.0f);
        processor.processBlock (buffer, midi);
        EXPECT_TRUE (allFinite (buffer));
        if (b > 0)
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    energy += double (buffer.getSample (ch, i)) * double (buffer.getSample (ch, i));
    }
    return energy;
}
} // namespace

TEST (StateMutation, DamagedStatesBetweenAudioBlocksLeaveTheProcessorWorking)
{
    const auto texts = validTexts();
    juce::Random random (seed);
    Mutator mutator (random);

    TarnwickAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);

    for (int i = 0; i < numBlocks; ++i)
    {
        const auto block = mutator.mutate (texts[size_t (random.nextInt (int (texts.size())))]);
        {
            const Watchdog watchdog (std::chrono::seconds (60), "restoring damaged state " + std::to_string (i));
            restore (processor, block);
        }

        playNoise (processor, random, buffer);
        ASSERT_TRUE (allFinite (buffer)) << "after damaged state " << i << " (seed " << seed << "): "
                                         << textOf (block);
    }

    // A valid state then restores exactly what it restores in a new processor, and the reverb plays on.
    const auto valid = framed (texts[1], juce::uint32 (texts[1].size()));
    restore (processor, valid);
    TarnwickAudioProcessor fresh;
    restore (fresh, valid);

    EXPECT_EQ (allNormalised (processor), allNormalised (fresh));
    EXPECT_EQ (stateOf (processor), stateOf (fresh));
    const double expectedEnergy = tailEnergy (fresh);
    EXPECT_GT (expectedEnergy, 0.0);
    const double energy = tailEnergy (processor);
    EXPECT_GT (energy, 0.5 * expectedEnergy);
    EXPECT_LT (energy, 2.0 * expectedEnergy);
}
