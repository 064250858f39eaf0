// The same bits on every platform: each scenario renders a built plug-in through the test host
// and digests every output sample and the state chunk that follows. The digests are fixed
// here, so the Linux build, the 32-bit and the 64-bit Windows builds (under Wine) must all
// give exactly these outputs. The input is made with integer arithmetic only, so it too is
// the same on every platform.

#include "tests/quorvex/QuorvexExpectations.h"
#include "tests/support/LoadPlugin.h"
#include "tests/zandrel/ZandrelExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace
{
    struct Change
    {
        // A block index counted from 0, not a sample index, so the time of a change depends on
        // blockSizes.
        int block;          // applied before this block
        int index;
        float normalised;
    };

    struct Scenario
    {
        const char* name;
        const char* plugin;
        int channels;
        float sampleRate;
        // Block b takes blockSizes[b % size], and the last block is cut to what is left: for
        // quorvex_odd_blocks_mono nine cycles of 5501 give 49509 samples, then 1, 7 and 333 reach
        // 49850, and the 4096 is cut to 150.
        std::vector<int> blockSizes;    // repeated until numSamples are rendered
        int numSamples;
        std::vector<Change> changes;
        double tempo;                   // 0: the host gives no time information
        // Expected FNV-1a digest of every output sample followed by the state chunk.
        std::uint64_t digest;
    };

    // Lets gtest print a scenario by its name instead of its bytes.
    void PrintTo (const Scenario& s, std::ostream* os)    { *os << s.name; }

    // 64-bit FNV-1a.
    struct Digest
    {
        // FNV-1a starting value; add xors in each byte and multiplies by the FNV prime, wrapping
        // modulo 2^64.
        std::uint64_t value = 0xcbf29ce484222325ull;

        // Hashes the bytes as stored, so any bit that differs, even the sign of a zero, changes
        // the digest.
        void add (const void* data, size_t size)
        {
            for (size_t i = 0; i < size; ++i)
                value = (value ^ static_cast<const std::uint8_t*> (data)[i]) * 0x100000001b3ull;
        }
    };

    // Noise plus a sawtooth in each channel, from a 32-bit linear congruential generator;
    // every step is exact in single precision.
    class Signal
    {
    public:
        // Each channel has its own seed and sawtooth step: channel 0 steps by 181, channel 1 by
        // 278.
        explicit Signal (int channel) : state (0x9e3779b9u * (unsigned) (channel + 1)), step (181u + 97u * (unsigned) channel) {}

        float next()
        {
            // Unsigned arithmetic wraps modulo 2^32, so every platform follows the same sequence.
            state = state * 1664525u + 1013904223u;
            phase = (phase + step) & 0xffffu;
            // The top 24 bits of state fit a float's 24-bit significand, and scaling by 2^-24 and
            // subtracting 0.5 are exact.
            const float noise = (float) (state >> 8) * (1.0f / 16777216.0f) - 0.5f;                // [-0.5, 0.5)
            // Phase stays below 65536, so the conversion and the scaling by 2^-16 are exact.
            const float saw = (float) phase * (1.0f / 65536.0f) - 0.5f;                          // [-0.5, 0.5)
            // Multiplying by 0.25 only shifts the exponent, and 0.75 times a value with at most 16
            // significant bits needs at most 18, so both products are exact.
            return 0.25f * noise + 0.75f * saw;
        }

    private:
        // Phase starts at 0 for every channel; state and step are set in the constructor.
        unsigned state, step, phase = 0;
    };

    // Gives 0 when the plug-in does not load, and the test then reports 0 against the expected
    // digest.
    std::uint64_t render (const Scenario& s)
    {
        auto plugin = velmora::test::loadPlugin (s.plugin);
        if (plugin == nullptr)
            return 0;

        vsthost::Transport transport;
        // A tempo of 0 turns time information off, which is what
        // quorvex_tempo_lock_without_time_info runs under.
        transport.provideTimeInfo = s.tempo > 0.0;
        transport.tempo = s.tempo;
        transport.sampleRate = s.sampleRate;
        plugin->setTransport (transport);

        EXPECT_TRUE (plugin->setSpeakerArrangement (s.channels, s.channels));
        plugin->setSampleRate (s.sampleRate);
        // 4096 is the largest size in any scenario's blockSizes, so no block exceeds what the
        // plug-in was told.
        plugin->setBlockSize (4096);
        plugin->resume();

        std::vector<Signal> signals;
        for (int c = 0; c < s.channels; ++c)
            signals.emplace_back (c);

        Digest digest;
        int done = 0;
        for (int block = 0; done < s.numSamples; ++block)
        {
            // Every change is checked on every block; several on the same block are applied in the
            // order listed, before its audio.
            for (const auto& change : s.changes)
                if (change.block == block)
                    plugin->setParameter (change.index, change.normalised);

            const int size = std::min (s.blockSizes[(size_t) block % s.blockSizes.size()], s.numSamples - done);
            std::vector<std::vector<float>> audio ((size_t) s.channels, std::vector<float> ((size_t) size));
            // Each channel draws from its own generator, so filling sample by sample gives the
            // same values as filling channel by channel.
            for (int i = 0; i < size; ++i)
                for (int c = 0; c < s.channels; ++c)
                    audio[(size_t) c][(size_t) i] = signals[(size_t) c].next();

            plugin->process (audio, s.channels);
            // Channels are hashed in order, block after block, so a change in block boundaries
            // alone leaves the digest as it is only when the samples match.
            for (const auto& channel : audio)
                digest.add (channel.data(), channel.size() * sizeof (float));
            done += size;
        }

        // The chunk is hashed after all the audio, so the state after rendering has to match bit
        // for bit too.
        const auto chunk = plugin->getChunk();
        digest.add (chunk.data(), chunk.size());
        return digest.value;
    }

    // Host indices of each plug-in's parameters.
    namespace Q = quorvex::test::Index;
    namespace Z = zandrel::test::Index;

    const Scenario scenarios[] = {
        { "quorvex_defaults", "quorvex", 2, 44100.0f, { 512 }, 88200, {}, 120.0, 0x4904dbdbba9ddf42ull },
        { "quorvex_settings", "quorvex", 2, 48000.0f, { 256 }, 96000,
          { { 0, Q::lfoSpeed, 0.8f }, { 0, Q::frequency, 0.3f }, { 0, Q::lfoDepth, 0.9f }, { 0, Q::feedback, 0.95f },
            { 0, Q::lfoShape, 0.5f }, { 0, Q::bandwidth, 0.7f }, { 0, Q::out720, 1.0f }, { 0, Q::out1080, 1.0f },
            { 0, Q::out1440, 1.0f }, { 0, Q::color, 0.4f }, { 0, Q::inGain, 0.7f }, { 0, Q::outGain, 0.35f } },
          120.0, 0x284405be33547397ull },
        { "quorvex_changes_between_blocks", "quorvex", 2, 44100.0f, { 128 }, 44100,
          { { 3, Q::frequency, 0.9f }, { 10, Q::feedback, 0.1f }, { 10, Q::inGain, 0.2f }, { 40, Q::outGain, 0.8f },
            { 41, Q::lfoShape, 1.0f }, { 100, Q::lfoDepth, 0.05f }, { 200, Q::out360, 0.0f }, { 200, Q::out1440, 1.0f },
            { 250, Q::feedback, 1.0f }, { 300, Q::bandwidth, 0.0f } },
          120.0, 0x32331609f3fff2fcull },
        { "quorvex_odd_blocks_mono", "quorvex", 1, 44100.0f, { 1, 7, 333, 4096, 64, 1000 }, 50000,
          { { 2, Q::feedback, 0.77f }, { 4, Q::inGain, 0.9f }, { 6, Q::lfoShape, 0.5f } }, 120.0, 0x9700a74cfbb9bb6bull },
        { "quorvex_96k", "quorvex", 2, 96000.0f, { 1024 }, 96000,
          { { 0, Q::frequency, 1.0f }, { 0, Q::lfoSpeed, 1.0f }, { 0, Q::bandwidth, 1.0f } }, 120.0, 0x4b76a35d573f336eull },
        { "quorvex_tempo_lock", "quorvex", 2, 48000.0f, { 480 }, 96000,
          { { 0, Q::tempoLock, 1.0f }, { 0, Q::lfoSpeed, 0.3f }, { 0, Q::lfoDepth, 1.0f } }, 137.0, 0x03b3c360f27aca1dull },
        { "quorvex_tempo_lock_without_time_info", "quorvex", 2, 44100.0f, { 500 }, 44100,
          { { 0, Q::tempoLock, 1.0f } }, 0.0, 0xe7d3295ad9bc6264ull },
        { "zandrel_defaults", "zandrel", 2, 44100.0f, { 512 }, 88200, {}, 120.0, 0x4af821cf4c465e0cull },
        { "zandrel_decode_with_gains", "zandrel", 2, 48000.0f, { 1, 7, 333, 4096, 64 }, 60000,
          { { 0, Z::direction, 1.0f }, { 0, Z::midGain, 0.8f }, { 0, Z::sideGain, 0.2f }, { 0, Z::inGain, 0.6f },
            { 0, Z::outGain, 0.45f } },
          120.0, 0x4f29b47dab4fc2a9ull },
        { "zandrel_changes_between_blocks", "zandrel", 2, 96000.0f, { 256 }, 96000,
          { { 5, Z::midGain, 0.1f }, { 20, Z::sideGain, 0.9f }, { 21, Z::inGain, 1.0f }, { 60, Z::outGain, 0.0f },
            { 100, Z::direction, 1.0f }, { 200, Z::color, 0.5f } },
          120.0, 0x8190463fb2c464d4ull },
    };

    class PlatformIdentity : public ::testing::TestWithParam<Scenario> {};
}

TEST_P (PlatformIdentity, OutputAndChunkAreTheSameBitsOnEveryPlatform)
{
    const auto& s = GetParam();
    const auto digest = render (s);
    // Printed in hex so the new digest can be read off a failing run.
    EXPECT_EQ (digest, s.digest) << s.name << " gave 0x" << std::hex << digest;
}

// Each instance is named by its scenario, which is a valid gtest name as none holds spaces.
INSTANTIATE_TEST_SUITE_P (Scenarios, PlatformIdentity, ::testing::ValuesIn (scenarios),
                          [] (const auto& info) { return std::string (info.param.name); });
