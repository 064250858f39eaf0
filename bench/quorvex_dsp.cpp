// Benchmarks of the quorvex audio path, in nanoseconds per (stereo) sample.
//
// LeftLoopFloor is the one part of the work that is serial by nature: per sample the left
// chain's input atan, its eight all-pass sections and its output atan, each waiting for the
// one before, with the output fed back into the next input. Everything else the processor
// does (gains, oscillator, coefficients, the right chain) can in principle hide behind it.

#include "tests/quorvex/QuorvexTestAccess.h"
#include "tests/quorvex/dsp/QuorvexReference.h"
#include "tests/support/ParameterSetting.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
    // Every timed iteration processes one block of this many samples, and perSample divides by it
    // to give a figure per sample.
    constexpr int blockSize = 512;
    constexpr double sampleRate = 44100.0;

    // Builds a fixed block of uniform noise in [-0.5, 0.5). The seed makes every run and every
    // benchmark see the same samples, and seeds 1 and 2 keep left and right different.
    std::vector<float> noise (unsigned seed)
    {
        std::mt19937 rng (seed);
        std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
        std::vector<float> v (blockSize);
        for (auto& s : v)
            s = dist (rng);
        return v;
    }

    const std::vector<float> inputL = noise (1), inputR = noise (2);

    using velmora::test::setPlain;

    // Holds a processor prepared at 44.1 kHz for 512-sample blocks with one fixed parameter set,
    // plus the one- or two-channel buffer it processes in place.
    struct Rig
    {
        explicit Rig (int channels) : buffer (channels, blockSize)
        {
            processor.setPlayConfigDetails (channels, channels, sampleRate, blockSize);
            processor.prepareToPlay (sampleRate, blockSize);
            setPlain (processor, QuorvexAudioProcessor::out720Index, 1.0f);
            setPlain (processor, QuorvexAudioProcessor::out1440Index, 1.0f);
            setPlain (processor, QuorvexAudioProcessor::feedbackIndex, 80.0f);
            setPlain (processor, QuorvexAudioProcessor::inGainIndex, 3.0f);
            setPlain (processor, QuorvexAudioProcessor::outGainIndex, -2.0f);
            for (int i = 0; i < 4; ++i)   // past the first block's glide: steady state
                run();
        }

        // Copies the input in before each block because processBlock overwrites the buffer.
        // Without the copy, each block would process the previous block's output. A mono rig gets
        // only the left input.
        void run()
        {
            buffer.copyFrom (0, 0, inputL.data(), blockSize);
            if (buffer.getNumChannels() > 1)
                buffer.copyFrom (1, 0, inputR.data(), blockSize);
            processor.processBlock (buffer, midi);
        }

        QuorvexAudioProcessor processor;
        juce::AudioBuffer<float> buffer;
        juce::MidiBuffer midi;
    };

    // Turns the loop into seconds per sample. The rate counter divides 512 x iterations by the
    // elapsed time, and kInvert flips the result. For example, 1 ms over 100 blocks gives 1e-3 /
    // 51200, about 19.5e-9 s. RatioReporter reads this counter by name.
    void perSample (benchmark::State& state)
    {
        state.counters["ns/sample"] = benchmark::Counter ((double) blockSize * (double) state.iterations(),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }

    void QuorvexStereo (benchmark::State& state)
    {
        Rig rig (2);
        for (auto _ : state)
        {
            rig.run();
            benchmark::DoNotOptimize (rig.buffer.getReadPointer (1)[blockSize - 1]);
        }
        perSample (state);
    }

    void QuorvexMono (benchmark::State& state)
    {
        Rig rig (1);
        for (auto _ : state)
        {
            rig.run();
            benchmark::DoNotOptimize (rig.buffer.getReadPointer (0)[blockSize - 1]);
        }
        perSample (state);
    }

    // Both gains glide in every block, so every sample needs both gain powers.
    void QuorvexStereoGainGlide (benchmark::State& state)
    {
        Rig rig (2);
        bool up = false;
        for (auto _ : state)
        {
            // Parameter changes are kept out of the timing. The targets flip every block between
            // in -6 / out +4 dB and in +6 / out -4 dB, so both gains are moving in every timed
            // block.
            state.PauseTiming();
            setPlain (rig.processor, QuorvexAudioProcessor::inGainIndex, up ? 6.0f : -6.0f);
            setPlain (rig.processor, QuorvexAudioProcessor::outGainIndex, up ? -4.0f : 4.0f);
            up = ! up;
            state.ResumeTiming();
            rig.run();
            benchmark::DoNotOptimize (rig.buffer.getReadPointer (1)[blockSize - 1]);
        }
        perSample (state);
    }

    // The left feedback loop alone, in the processor's operation order, on the same input.
    void LeftLoopFloor (benchmark::State& state)
    {
        // These values stay fixed for the whole run, so no gain power or coefficient is computed
        // per sample. A feedback of 80 scales the last output by 80 x 0.005 = 0.4 before the input
        // atan.
        const float a1 = -1.9f, a2 = 0.93f, feedback = 80.0f, gainIn = 1.4125376f, gainOut = 0.7943282f;
        const float tap360 = 1.0f, tap720 = 1.0f, tap1080 = 0.0f, tap1440 = 1.0f;
        // This is the mix divisor from the taps plus the dry input: with taps 1, 1, 0 and 1 it is
        // 1 / 4 = 0.25. The bracketing here, like that of the mix below, fixes the float summation
        // order.
        const float g = 1.0f / ((((tap720 + tap360) + tap1080) + tap1440) + 1.0f);
        // Holds the two delays of each of the eight sections, carried from block to block.
        float w1[8] = {}, w2[8] = {};
        float lastOut = 0.0f;
        std::vector<float> out (blockSize);

        for (auto _ : state)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const float in = inputL[(size_t) i] * gainIn;
                // The input stage takes the atan of the input plus 0.4 x the last output, in
                // double, rounds it to float, then adds a constant 1e-6.
                float x = (float) std::atan ((double) ((lastOut * feedback * 0.005f) + in)) + 0.000001f;
                float t[9];
                t[0] = x;
                // Each section is a second-order all-pass in direct form II: w = x - a1 w1 - a2
                // w2, the output is a2 w + a1 w1 + w2, then the delays shift. Each output feeds
                // the next section, so the eight run strictly in sequence. t keeps the signal
                // before and after every section.
                for (int k = 0; k < 8; ++k)
                {
                    const float p = w1[k] * a1;
                    const float q = w2[k] * a2;
                    const float w = (x - p) - q;
                    x = ((w * a2) + p) + w2[k];
                    w2[k] = w1[k];
                    w1[k] = w;
                    t[k + 1] = x;
                }
                // The mix taps the outputs after sections 1, 2, 4 and 8 and adds the dry input.
                // tap1080 is 0 but is still multiplied, so the work per sample stays the same as
                // with it on.
                float m = ((((t[1] * tap360) + in) + (tap720 * t[2])) + (t[4] * tap1080)) + (t[8] * tap1440);
                m = m * gainOut * g;
                lastOut = (float) std::atan ((double) m);
                // atan stays within about ±1.571, so the clamp only trims the top of its range to
                // ±1.5. The result is the feedback for the next sample.
                if (lastOut > 1.5f) lastOut = 1.5f;
                else if (lastOut < -1.5f) lastOut = -1.5f;
                out[(size_t) i] = lastOut;
            }
            benchmark::DoNotOptimize (out.data());
            // Marks the writes to out as observed, so the compiler cannot drop the loop.
            benchmark::ClobberMemory();
        }
        perSample (state);
    }

    // The literal per-sample order of the test model, for comparison with the processor.
    void LiteralModelStereo (benchmark::State& state)
    {
        // The reference model gets the same parameter values as Rig. left and right are refilled
        // every block, so each block sees the same input.
        quorvexref::Model model;
        model.prepare();
        quorvexref::Params params;
        params.out720 = params.out1440 = 1.0f;
        params.feedback = 80.0f;
        params.ingain = 3.0f;
        params.outgain = -2.0f;
        std::vector<float> left (blockSize), right (blockSize);

        for (auto _ : state)
        {
            left = inputL;
            right = inputR;
            model.process (left.data(), right.data(), blockSize, params, sampleRate, {});
            benchmark::DoNotOptimize (right.data());
        }
        perSample (state);
    }

    // This benchmark sets no ns/sample counter, so RatioReporter leaves it out of the ratio table.
    void QuorvexConstruction (benchmark::State& state)
    {
        for (auto _ : state)
        {
            QuorvexAudioProcessor processor;
            benchmark::DoNotOptimize (&processor);
        }
    }

    // Prints each path's ratio to the floor after the usual table: from the medians when the
    // run has repetitions, else from the single runs.
    class RatioReporter : public benchmark::ConsoleReporter
    {
    public:
        // Collects each run's ns/sample by function name before passing the runs on to the usual
        // output. Plain iterations go into single and median aggregates into median; other
        // aggregates and runs without the counter are ignored.
        void ReportRuns (const std::vector<Run>& runs) override
        {
            for (const auto& run : runs)
            {
                if (run.counters.count ("ns/sample") == 0)
                    continue;

                const auto value = run.counters.at ("ns/sample").value;
                if (run.run_type == Run::RT_Iteration)
                    single[run.run_name.function_name] = value;
                else if (run.aggregate_name == "median")
                    median[run.run_name.function_name] = value;
            }
            ConsoleReporter::ReportRuns (runs);
        }

        void Finalize() override
        {
            ConsoleReporter::Finalize();
            // Medians are used whenever there are any. If the floor is absent from the results,
            // for example when a filter excludes it, or if it is zero, only the usual table is
            // printed.
            const auto& nsPerSample = median.empty() ? single : median;
            const auto floor = nsPerSample.find ("LeftLoopFloor");
            if (floor == nsPerSample.end() || floor->second <= 0.0)
                return;

            std::printf ("\n%s\n", median.empty() ? "single runs:" : "medians:");
            // The values are in seconds per sample, hence the factor of 1e9. A path at 12 ns
            // against a 4 ns floor shows a ratio of 3.00. The floor itself is printed last, alone.
            for (const auto& [name, ns] : nsPerSample)
                if (name != floor->first)
                    std::printf ("%-24s %7.1f ns/sample  ratio to floor %.2f\n", name.c_str(), ns * 1e9, ns / floor->second);
            std::printf ("%-24s %7.1f ns/sample\n", floor->first.c_str(), floor->second * 1e9);
        }

    private:
        std::map<std::string, double> single, median;
    };
}

BENCHMARK (LeftLoopFloor);
BENCHMARK (QuorvexStereo);
BENCHMARK (QuorvexMono);
BENCHMARK (QuorvexStereoGainGlide);
BENCHMARK (LiteralModelStereo);
BENCHMARK (QuorvexConstruction)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    // The JUCE initialiser lives for the whole run, around every processor the benchmarks create.
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
