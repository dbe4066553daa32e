#include "processor/TarnwickAudioProcessor.h"

TarnwickAudioProcessor::TarnwickAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr)
{
}

TarnwickAudioProcessor::~TarnwickAudioProcessor() = default;

const juce::String TarnwickAudioProcessor::getName() const { return "Tarnwick 4"; }

void TarnwickAudioProcessor::prepareToPlay (double, int) { setLatencySamples (0); }

void TarnwickAudioProcessor::releaseResources() {}

void TarnwickAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
}

double TarnwickAudioProcessor::getTailLengthSeconds() const { return std::numeric_limits<double>::infinity(); }

bool TarnwickAudioProcessor::acceptsMidi() const { return true; }
bool TarnwickAudioProcessor::producesMidi() const { return false; }
bool TarnwickAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* TarnwickAudioProcessor::createEditor() { return nullptr; }
bool TarnwickAudioProcessor::hasEditor() const { return false; }

int TarnwickAudioProcessor::getNumPrograms() { return 1; }
int TarnwickAudioProcessor::getCurrentProgram() { return 0; }
void TarnwickAudioProcessor::setCurrentProgram (int) {}
const juce::String TarnwickAudioProcessor::getProgramName (int) { return {}; }
void TarnwickAudioProcessor::changeProgramName (int, const juce::String&) {}

void TarnwickAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement state ("Tarnwick_4");
    copyXmlToBinary (state, destData);
}

void TarnwickAudioProcessor::setStateInformation (const void*, int) {}

bool TarnwickAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;
    return layouts.getMainInputChannelSet() == output;
}

// The entry point every plug-in client calls to create an instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TarnwickAudioProcessor();
}
