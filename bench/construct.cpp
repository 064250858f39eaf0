// Creating quorvex processors: the first instance of a process apart from further ones, in
// time and in resident memory (the first may build what all instances share), then the
// time to create and destroy one further instance.

#include "quorvex/QuorvexProcessor.h"
#include "tests/support/ResidentMemory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
    using velmora::test::residentKilobytes;

    double millisecondsSince (std::chrono::steady_clock::time_point start)
    {
        return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
    }

    // The first instance, then `count` further ones alive at the same time; returns them so
    // that they stay alive until the timed runs are done.
    std::vector<std::unique_ptr<QuorvexAudioProcessor>> reportInstances (int count)
    {
        std::vector<std::unique_ptr<QuorvexAudioProcessor>> alive;
        alive.reserve ((size_t) count + 1);

        auto rss = residentKilobytes();
        auto start = std::chrono::steady_clock::now();
        alive.push_back (std::make_unique<QuorvexAudioProcessor>());
        std::printf ("first instance:    %8.3f ms  %+8ld KB resident\n", millisecondsSince (start), residentKilobytes() - rss);

        rss = residentKilobytes();
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
            alive.push_back (std::make_unique<QuorvexAudioProcessor>());
        std::printf ("further instances: %8.3f ms  %+8ld KB resident  (each, mean of %d alive at once)\n\n",
                     millisecondsSince (start) / count, (residentKilobytes() - rss) / count, count);

        return alive;
    }
}

static void constructFurtherQuorvexProcessor (benchmark::State& state)
{
    for (auto _ : state)
    {
        auto processor = std::make_unique<QuorvexAudioProcessor>();
        benchmark::DoNotOptimize (processor.get());
    }
}

BENCHMARK (constructFurtherQuorvexProcessor)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    auto alive = reportInstances (50);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
