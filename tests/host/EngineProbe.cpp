// The plug-in's engine with no plug-in client or processor block around it, in a module of its own beside the
// plug-ins: the plug-in benchmark loads it to time the bare engine in the same process as the hosted plug-ins.
#include "engine/ReverbEngine.h"
#include "processor/TarnwickAudioProcessor.h"

#include <juce_events/juce_events.h>

namespace
{
struct EngineProbe
{
    const juce::ScopedJuceInitialiser_GUI juce;
    TarnwickAudioProcessor processor; // program 0, as a new plug-in instance starts
};
} // namespace

#define TARNWICK_PROBE_EXPORT extern "C" __attribute__ ((visibility ("default")))

TARNWICK_PROBE_EXPORT void* tarnwickEngineProbeCreate (double sampleRate)
{
    auto* probe = new EngineProbe();
    probe->processor.prepareToPlay (sampleRate, 4096);
    return probe;
}

// One block in place through the engine alone; the caller sets the denormal mode, as the processor would.
TARNWICK_PROBE_EXPORT void tarnwickEngineProbeProcess (void* probe, float* left, float* right, int numSamples)
{
    float* channels[] = { left, right };
    static_cast<EngineProbe*> (probe)->processor.engine->process (channels, channels, numSamples);
}

TARNWICK_PROBE_EXPORT void tarnwickEngineProbeDestroy (void* probe) { delete static_cast<EngineProbe*> (probe); }
