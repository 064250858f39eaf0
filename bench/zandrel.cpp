// zandrel's processBlock on stereo 512-sample blocks, in steady state and while the input and
// output gains glide, next to a floor loop that does the same per-sample arithmetic with
// gains computed once. Every run starts each block from the same input, so the copy is part
// of every figure alike. Divide the time by 512 for ns per stereo sample.
#include "zandrel/ZandrelProcessor.h"
#include "tests/support/ParameterSetting.h"

#include "bench/JuceBenchmarkMain.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
    // Each iteration processes one stereo block of this many samples, and SetItemsProcessed counts
    // per-channel samples from it.
    constexpr int blockSize = 512;
    using Index = ZandrelAudioProcessor::ParameterIndex;

    // Holds a fixed stereo test block. sourceLeft and sourceRight are drawn once from one seeded
    // generator, alternating left and right. left and right are the working copies that processing
    // overwrites.
    struct Signal
    {
        Signal()
        {
            std::mt19937 rng (1);
            std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
            for (int i = 0; i < blockSize; ++i)
            {
                sourceLeft[(size_t) i] = sample (rng);
                sourceRight[(size_t) i] = sample (rng);
            }
        }

        // Restores the working copies from the sources before every block.
        void refill()
        {
            left = sourceLeft;
            right = sourceRight;
        }

        // Initialisers run in declaration order, so sourceRight, left and right all copy an
        // already sized, zero-filled sourceLeft. The constructor body then fills the two sources.
        std::vector<float> sourceLeft = std::vector<float> (blockSize), sourceRight = sourceLeft;
        std::vector<float> left = sourceLeft, right = sourceRight;
    };

    using velmora::test::setPlain;

    // Sets fixed gains in dB for mid, side, input and output, plus the direction: 1 decodes and 0
    // encodes.
    void configure (ZandrelAudioProcessor& processor, bool decode)
    {
        setPlain (processor, Index::midGainIndex, 3.0f);
        setPlain (processor, Index::sideGainIndex, -2.0f);
        setPlain (processor, Index::inGainIndex, -4.0f);
        setPlain (processor, Index::outGainIndex, 1.5f);
        setPlain (processor, Index::directionIndex, decode ? 1.0f : 0.0f);
    }

    void processorBlocks (benchmark::State& state, bool glide)
    {
        const bool decode = state.range (0) != 0;
        ZandrelAudioProcessor processor;
        configure (processor, decode);

        Signal signal;
        juce::MidiBuffer midi;
        // The buffer refers to left and right instead of owning samples, so processBlock works in
        // place in the vectors that refill restores.
        float* channels[] = { signal.left.data(), signal.right.data() };
        juce::AudioBuffer<float> buffer (channels, 2, blockSize);

        signal.refill();
        processor.processBlock (buffer, midi);     // reach the targets: steady from here on

        bool up = false;
        for (auto _ : state)
        {
            // Flips the input and output targets every block, between in +6 / out -3 and in -6 /
            // out +3, so each block starts a new glide. Unlike the quorvex glide, the setPlain
            // calls here are inside the timing.
            if (glide)
            {
                up = ! up;
                setPlain (processor, Index::inGainIndex, up ? 6.0f : -6.0f);
                setPlain (processor, Index::outGainIndex, up ? -3.0f : 3.0f);
            }

            signal.refill();
            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (signal.left.data());
            benchmark::DoNotOptimize (signal.right.data());
            benchmark::ClobberMemory();
        }

        // Reports items per second, which here means stereo samples per second.
        state.SetItemsProcessed (state.iterations() * blockSize);
    }

    void BM_ZandrelSteady (benchmark::State& state)   { processorBlocks (state, false); }
    void BM_ZandrelGliding (benchmark::State& state)  { processorBlocks (state, true); }

    // Raises the peak to |x| without fabs. A NaN fails both comparisons and leaves the peak
    // unchanged.
    inline void raisePeak (float& peak, float x)
    {
        if (x > peak) peak = x;
        if (-x > peak) peak = -x;
    }

    // Limits the value to ±1.5. A NaN passes through unchanged.
    inline float clampOutput (float x)
    {
        if (x > 1.5f) x = 1.5f;
        if (x < -1.5f) x = -1.5f;
        return x;
    }

    // Converts decibels to a linear factor, 10^(dB/20). For example, -4 dB gives about 0.631 and
    // 1.5 dB about 1.189.
    float toGain (float db)   { return (float) std::pow (10.0, (double) (db * 0.05f)); }

    // The per-sample work of a steady block with every gain computed once.
    void BM_FloorLoop (benchmark::State& state)
    {
        const bool decode = state.range (0) != 0;
        const float gIn = toGain (-4.0f), gOut = toGain (1.5f);
        const float midGain = toGain (3.0f), sideGain = toGain (-2.0f);
        float peaks[4] {};

        Signal signal;

        for (auto _ : state)
        {
            signal.refill();
            float* c0 = signal.left.data();
            float* c1 = signal.right.data();
            // The peaks live in locals for the block and are written back at its end, decayed by
            // 0.9, the same factor as peakDecay.
            float inPeak0 = peaks[0], inPeak1 = peaks[1], outPeak0 = peaks[2], outPeak1 = peaks[3];

            for (int i = 0; i < blockSize; ++i)
            {
                const float a = c0[i] * gIn;
                const float b = c1[i] * gIn;
                raisePeak (inPeak0, a);
                raisePeak (inPeak1, b);

                float x, y;
                // Decoding takes a as mid and b as side. With both gains at 1 and gOut at 1, a =
                // 0.5 and b = 0.3 give 0.8 and 0.2. Encoding halves the sum and the difference, so
                // the same input gives 0.4 and 0.1. Only the decoded output is clamped.
                if (decode)
                {
                    const float m = midGain * a, s = sideGain * b;
                    x = (m + s) * gOut;
                    y = (m - s) * gOut;
                }
                else
                {
                    x = (((a + b) * midGain) * 0.5f) * gOut;
                    y = (((a - b) * sideGain) * 0.5f) * gOut;
                }

                raisePeak (outPeak0, x);
                raisePeak (outPeak1, y);
                c0[i] = decode ? clampOutput (x) : x;
                c1[i] = decode ? clampOutput (y) : y;
            }

            peaks[0] = inPeak0 * 0.9f;
            peaks[1] = inPeak1 * 0.9f;
            peaks[2] = outPeak0 * 0.9f;
            peaks[3] = outPeak1 * 0.9f;

            benchmark::DoNotOptimize (peaks);
            benchmark::DoNotOptimize (c0);
            benchmark::DoNotOptimize (c1);
            benchmark::ClobberMemory();
        }

        state.SetItemsProcessed (state.iterations() * blockSize);
    }
}

// Argument: 0 encodes, 1 decodes.
BENCHMARK (BM_FloorLoop)->ArgName ("decode")->Arg (0)->Arg (1);
BENCHMARK (BM_ZandrelSteady)->ArgName ("decode")->Arg (0)->Arg (1);
BENCHMARK (BM_ZandrelGliding)->ArgName ("decode")->Arg (0);

int main (int argc, char** argv)
{
    return velmora_bench::runBenchmarksWithJuce (argc, argv);    // the parameter state runs a timer
}
