// Time to construct (and destroy) one quorvex processor; the two oscillator tables dominate.

#include <quorvex/QuorvexProcessor.h>

#include <benchmark/benchmark.h>

#include <memory>

static void constructQuorvexProcessor (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;

    for (auto _ : state)
    {
        auto processor = std::make_unique<QuorvexAudioProcessor>();
        benchmark::DoNotOptimize (processor->sineTable.get());
        benchmark::DoNotOptimize (processor->triangleTable.get());
    }
}

BENCHMARK (constructQuorvexProcessor)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
