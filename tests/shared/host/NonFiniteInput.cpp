// Input no host should send, as an upstream plug-in's fault or a corrupt file can send it:
// whatever comes in, no sample that is not finite comes out, and ordinary audio afterwards
// comes out finite and audible, straight on or after the host suspends and resumes.

#include "tests/shared/host/HostConformance.h"
#include "tests/support/TestSignal.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace hosttest
{
namespace
{
    // Besides the host's rate, run uses this as one second of samples: the last (int) sampleRate =
    // 44100 samples of a stretch form the window for lastSecondPeak.
    constexpr float sampleRate = 44100.0f;
    // Both the block size given to the host and the stride run takes through a stretch; only a
    // stretch's last block can be shorter.
    constexpr int blockSize = 512;
    // 441000 samples, which run splits into 861 full blocks of 512 and a last block of 441000 -
    // 440832 = 168.
    constexpr int tenSeconds = 10 * 44100;

    // The input sample of a channel at an index of the stretch.
    using Source = std::function<float (int channel, int index)>;

    // The host suites' test signal.
    constexpr auto ordinary = &velmora::test::testSample;

    // One kind of bad input: its name for the trace, how long it lasts and the generator run fills
    // every input channel from.
    struct Fault
    {
        const char* name;
        int numSamples;
        // Gets the index from the start of the stretch, so the single bad sample at 700 falls in
        // the second block, at offset 700 - 512 = 188.
        Source sample;
    };

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    // The first two hide one bad sample at index 700 in three blocks of ordinary audio; the other
    // three hold the input at one kind of extreme value for ten seconds, alternating in sign where
    // they alternate.
    const Fault faults[] =
    {
        { "one NaN sample", 3 * blockSize,
          [] (int c, int i) { return i == 700 ? nan : ordinary (c, i); } },
        { "one infinite sample", 3 * blockSize,
          [] (int c, int i) { return i == 700 ? (c == 0 ? inf : -inf) : ordinary (c, i); } },
        { "10 s of NaN", tenSeconds,
          [] (int, int) { return nan; } },
        { "10 s of 1e30", tenSeconds,
          [] (int, int i) { return i % 2 == 0 ? 1.0e30f : -1.0e30f; } },
        { "10 s of subnormals", tenSeconds,
          [] (int, int i) { return i % 2 == 0 ? 1.0e-40f : -1.0e-40f; } },
    };

    // What run finds in one stretch of output.
    struct Outcome
    {
        // Non-finite samples counted over every channel and every block of the stretch.
        int nonFinite = 0;
        // Largest finite magnitude within the stretch's last second; stays 0 when that second is
        // silent or not finite.
        float lastSecondPeak = 0.0f;
    };

    // Runs a stretch through the plug-in block by block.
    Outcome run (vsthost::Plugin& plugin, int numInputs, int numOutputs, int numSamples, const Source& source)
    {
        Outcome outcome;

        for (int start = 0; start < numSamples; start += blockSize)
        {
            const int n = std::min (blockSize, numSamples - start);
            // A fresh buffer each block; after process the same vectors are read back as the
            // output.
            std::vector<std::vector<float>> channels ((size_t) numInputs, std::vector<float> ((size_t) n));

            for (int c = 0; c < numInputs; ++c)
                for (int i = 0; i < n; ++i)
                    channels[(size_t) c][(size_t) i] = source (c, start + i);

            plugin.process (channels, numOutputs);

            for (const auto& channel : channels)
                for (int i = 0; i < n; ++i)
                {
                    const float s = channel[(size_t) i];
                    // Non-finite samples count anywhere, while finite ones count toward the peak
                    // only from index numSamples - 44100 on, which is 396900 for a ten-second
                    // stretch.
                    if (! std::isfinite (s))
                        ++outcome.nonFinite;
                    else if (start + i >= numSamples - (int) sampleRate)
                        outcome.lastSecondPeak = std::max (outcome.lastSecondPeak, std::abs (s));
                }
        }

        return outcome;
    }
}

// Every accepted layout runs 2 settings, 5 faults and 2 ways on, so 20 freshly loaded instances
// per layout.
TEST_P (HostConformance, NoNonFiniteSampleComesOutAndOrdinaryAudioFollows)
{
    for (const auto& [ins, outs] : expected().acceptedLayouts)
        for (float setting : { -1.0f, 0.9f })       // -1: every parameter at its default
            for (const auto& fault : faults)
                for (bool suspendBetween : { false, true })
                {
                    SCOPED_TRACE (std::to_string (ins) + " channels, " + (setting < 0.0f ? "defaults" : "every parameter at 0.9")
                                  + ", " + fault.name + (suspendBetween ? ", suspended and resumed after it" : ""));

                    // A new instance for each case, so nothing a previous fault left behind
                    // carries into this one.
                    auto instance = velmora::test::loadPlugin (expected().name);
                    ASSERT_NE (instance, nullptr);
                    ASSERT_TRUE (instance->setSpeakerArrangement (ins, outs));
                    instance->setSampleRate (sampleRate);
                    instance->setBlockSize (blockSize);
                    // Layout, rate and block size are set before resume, and parameters and audio
                    // only come after it.
                    instance->resume();

                    if (setting >= 0.0f)
                        for (int i = 0; i < instance->numParams(); ++i)
                            instance->setParameter (i, setting);

                    // Even while the fault itself plays, the output must already hold no sample
                    // that is not finite.
                    EXPECT_EQ (run (*instance, ins, outs, fault.numSamples, fault.sample).nonFinite, 0);

                    if (suspendBetween)
                    {
                        instance->suspend();
                        instance->resume();
                    }

                    // Ten seconds of ordinary audio follow; a last-second peak above 0.01 tells an
                    // output that stays finite by falling silent apart from one that carries audio
                    // again.
                    const auto after = run (*instance, ins, outs, tenSeconds, ordinary);
                    EXPECT_EQ (after.nonFinite, 0);
                    EXPECT_GT (after.lastSecondPeak, 0.01f) << "ordinary audio must come out again";
                }
}

} // namespace hosttest
