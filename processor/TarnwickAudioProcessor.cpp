#include "processor/TarnwickAudioProcessor.h"

#include "editor/TarnwickAudioProcessorEditor.h"
#include "engine/ReverbEngine.h"
#include "processor/PresetList.h"

#include <limits>

TarnwickAudioProcessor::TarnwickAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr)
{
    engine = std::make_unique<ReverbEngine> (*this);
    createParameters();

    stateTypeName = getName().replaceCharacter (' ', '_');
    parameters.state = juce::ValueTree (juce::Identifier (stateTypeName));

    presetList = std::make_unique<PresetList>();

    // Every parameter is set here for the first time, so the engine receives the whole of program 0.
    currentProgram = 0;
    loadProgramFromXml (presetList->presetXml->getFirstChildElement());
}

TarnwickAudioProcessor::~TarnwickAudioProcessor() = default;

const juce::String TarnwickAudioProcessor::getName() const { return "Tarnwick 4"; }

void TarnwickAudioProcessor::releaseResources() {}

// Infinity is what both plug-in clients report to their host as an endless tail; the largest finite double
// overflows in their conversions to samples.
double TarnwickAudioProcessor::getTailLengthSeconds() const { return std::numeric_limits<double>::infinity(); }

bool TarnwickAudioProcessor::acceptsMidi() const { return true; }
bool TarnwickAudioProcessor::producesMidi() const { return false; }
bool TarnwickAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* TarnwickAudioProcessor::createEditor() { return new TarnwickAudioProcessorEditor (*this); }
bool TarnwickAudioProcessor::hasEditor() const { return true; }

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
