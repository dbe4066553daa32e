#include "tests/benchmarks/BenchmarkSupport.h"
#include "tests/support/HostXErrorHandler.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// Google Benchmark's main, with JUCE initialised as the plug-in's code expects and X errors handled as a host does;
// the figures derived from the minima follow the runs.
int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    installHostXErrorHandler();
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    BenchmarkSupport::MinimaCollector reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printSummaries();
    benchmark::Shutdown();
    return 0;
}
