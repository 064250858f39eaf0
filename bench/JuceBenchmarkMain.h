// The body of main for a benchmark whose code needs JUCE's message-thread machinery (timers,
// the editor's components): Google Benchmark's own main, run inside a JUCE GUI initialiser.
#pragma once

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace velmora_bench
{
    inline int runBenchmarksWithJuce (int argc, char** argv)
    {
        juce::ScopedJuceInitialiser_GUI juce;

        benchmark::Initialize (&argc, argv);

        if (benchmark::ReportUnrecognizedArguments (argc, argv))
            return 1;

        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
}

