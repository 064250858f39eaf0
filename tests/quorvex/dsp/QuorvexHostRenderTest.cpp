// quorvex.so rendered through the test host, as a host hears it, against the literal reference
// model fed with the same audio, parameter values and transport. Parameter values are chosen so
// that their plain values are exact (defaults, range ends, binary fractions of linear ranges).

#include "tests/quorvex/QuorvexExpectations.h"
#include "tests/quorvex/dsp/QuorvexReference.h"
#include "tests/support/FloatBits.h"

#include "tests/support/LoadPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{
namespace Index = quorvex::test::Index;

// The same normalised value goes to the plugin through setParameter and to the reference model
// through applyPlain, so a change may only use a value applyPlain maps exactly.
struct Change
{
    int index;
    float normalised;
};

struct Block
{
    int size;
    // Applied before the block's audio is processed; a block of size 0 still applies its changes
    // and makes one process call with no samples.
    std::vector<Change> changes;    // applied before the block
};

struct Scenario
{
    const char* name;
    int channels;
    // Passed to setSampleRate as a float and to the model as a double, so it must be a rate both
    // can hold exactly.
    float rate;
    vsthost::Transport transport;
    // Scales the generated signal, whose peak is at most 0.9 times this value; 30 drives the
    // output clamp.
    float amplitude;
    std::vector<Block> blocks;
};

void PrintTo (const Scenario& s, std::ostream* os)
{
    *os << s.name;
}

// The plain value of an exact normalised choice, for the parameters the scenarios move.
void applyPlain (quorvexref::Params& p, const Change& c)
{
    switch (c.index)
    {
        // Only the two range ends count here: 0 gives 300 and any other value is taken as the top
        // end, so scenarios use 0 or 1 for frequency and bandwidth.
        case Index::frequency: p.frequency = c.normalised == 0.0f ? 300.0f : 3000.0f; break;
        case Index::bandwidth: p.bandwidth = c.normalised == 0.0f ? 0.1f : 10.0f; break;
        // Linear ranges map directly, e.g. 0.75 gives a depth of 75 and 0.875 a feedback of 87.5.
        case Index::lfoDepth:  p.lfodepth = 100.0f * c.normalised; break;
        case Index::feedback:  p.feedback = 100.0f * c.normalised; break;
        // 0.5 gives shape 1, which the edge-case tests show selects the triangle table; 1 gives
        // shape 2, "rand".
        case Index::lfoShape:  p.lfoshape = 2.0f * c.normalised; break;
        case Index::tempoLock: p.tempolock = c.normalised; break;
        case Index::out360:    p.out360 = c.normalised; break;
        case Index::out720:    p.out720 = c.normalised; break;
        case Index::out1080:   p.out1080 = c.normalised; break;
        case Index::out1440:   p.out1440 = c.normalised; break;
        // Both gain ranges span -20 to 20 dB: 0.625 gives 5 dB, 0.375 gives -5 dB and 1 gives 20
        // dB.
        case Index::inGain:    p.ingain = -20.0f + 40.0f * c.normalised; break;
        case Index::outGain:   p.outgain = -20.0f + 40.0f * c.normalised; break;
        // FAIL() returns only from this helper; the test is already marked failed but the caller
        // carries on rendering.
        default:               FAIL() << "no exact plain value for parameter " << c.index;
    }
}

// Two sines in continuous time: offset is the count of samples already rendered, so consecutive
// blocks continue one waveform, and the channel number shifts frequency and phase so stereo
// channels differ.
std::vector<float> signal (int n, int offset, int channel, float amplitude)
{
    std::vector<float> v ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        const double t = (double) (i + offset);
        v[(size_t) i] = amplitude * (float) (0.6 * std::sin (0.013 * t * (channel + 1)) + 0.3 * std::sin (0.41 * t + channel));
    }
    return v;
}

vsthost::Transport withTempo (double bpm)
{
    vsthost::Transport t;
    t.tempo = bpm;
    // The transport is held in place with advance off.
    t.advance = false;
    return t;
}

vsthost::Transport withoutTimeInfo()
{
    vsthost::Transport t;
    t.provideTimeInfo = false;
    return t;
}

// Tempo 140 is present but the flags omit kVstTempoValid, so the model's bpm is left empty and the
// plugin must ignore the tempo.
vsthost::Transport withoutValidTempo()
{
    vsthost::Transport t = withTempo (140.0);
    t.flags = kVstPpqPosValid | kVstTransportPlaying;
    return t;
}

class QuorvexHostRender : public ::testing::TestWithParam<Scenario> {};

TEST_P (QuorvexHostRender, MatchesTheReferenceSampleForSample)
{
    const auto& s = GetParam();
    auto plugin = velmora::test::loadPlugin ("quorvex");
    ASSERT_NE (plugin, nullptr);

    // The transport, layout, rate and block size are all set before resume, which starts
    // processing.
    plugin->setTransport (s.transport);
    ASSERT_TRUE (plugin->setSpeakerArrangement (s.channels, s.channels));
    plugin->setSampleRate (s.rate);
    plugin->setBlockSize (4096);
    plugin->resume();

    quorvexref::Model model;
    model.prepare();
    quorvexref::Params params;

    quorvexref::Tempo tempo;
    // The host always supplies time-info access; whether a position comes back depends on
    // provideTimeInfo, and a tempo only when the valid flag is set.
    tempo.hasPlayHead = true;
    tempo.hasPosition = s.transport.provideTimeInfo;
    if ((s.transport.flags & kVstTempoValid) != 0)
        tempo.bpm = s.transport.tempo;

    int offset = 0;
    for (size_t b = 0; b < s.blocks.size(); ++b)
    {
        SCOPED_TRACE (::testing::Message() << "block " << b);
        const auto& block = s.blocks[b];
        for (const auto& change : block.changes)
        {
            plugin->setParameter (change.index, change.normalised);
            applyPlain (params, change);
        }

        std::vector<std::vector<float>> audio;
        for (int c = 0; c < s.channels; ++c)
            audio.push_back (signal (block.size, offset, c, s.amplitude));
        // The model processes in place, so it gets its own copy of the same input.
        auto expected = audio;
        offset += block.size;

        plugin->process (audio, s.channels);
        // A mono session passes no right channel, so the model runs only its left chain.
        model.process (expected[0].data(), s.channels > 1 ? expected[1].data() : nullptr, block.size,
                       params, (double) s.rate, tempo);

        for (int c = 0; c < s.channels; ++c)
            for (int i = 0; i < block.size; ++i)
            {
                const float got = audio[(size_t) c][(size_t) i], want = expected[(size_t) c][(size_t) i];
                // Stops at the first differing sample and prints both values, since later samples
                // would differ through the feedback anyway.
                ASSERT_EQ (velmora::test::bitsOf (got), velmora::test::bitsOf (want))
                    << "channel " << c << " sample " << i << ": " << got << " != " << want;
            }
    }
}

// Covers defaults with a zero-length block, mono tempo lock with all taps, loud 96 kHz input
// without time info, a tempo without its valid flag, and a host tempo of 0.
const Scenario scenarios[] = {
    { "stereo_defaults_then_changes", 2, 44100.0f, withTempo (120.0), 1.0f,
      { { 512, {} }, { 1, { { Index::lfoDepth, 0.75f } } }, { 0, { { Index::inGain, 0.625f } } },
        { 4096, { { Index::outGain, 0.375f }, { Index::out720, 1.0f }, { Index::feedback, 0.875f } } }, { 300, {} } } },

    { "mono_tempo_locked_triangle_all_taps", 1, 48000.0f, withTempo (120.0), 0.8f,
      { { 256, { { Index::tempoLock, 1.0f }, { Index::lfoShape, 0.5f }, { Index::out720, 1.0f }, { Index::out1080, 1.0f }, { Index::out1440, 1.0f } } },
        { 777, { { Index::feedback, 1.0f } } }, { 33, { { Index::lfoShape, 1.0f } } }, { 2048, {} } } },

    { "stereo_96k_locked_without_time_info_loud", 2, 96000.0f, withoutTimeInfo(), 30.0f,
      { { 1024, { { Index::tempoLock, 1.0f }, { Index::frequency, 1.0f }, { Index::bandwidth, 0.0f } } },
        { 3, { { Index::inGain, 1.0f } } }, { 2000, { { Index::outGain, 1.0f }, { Index::out360, 0.0f } } } } },

    { "stereo_48k_locked_without_valid_tempo", 2, 48000.0f, withoutValidTempo(), 0.5f,
      { { 640, { { Index::tempoLock, 1.0f }, { Index::frequency, 0.0f }, { Index::bandwidth, 1.0f }, { Index::lfoDepth, 1.0f } } },
        { 640, { { Index::tempoLock, 0.0f } } } } },

    { "stereo_tempo_zero", 2, 44100.0f, withTempo (0.0), 0.5f,
      { { 1500, { { Index::tempoLock, 1.0f }, { Index::lfoDepth, 1.0f } } } } },
};

// The scenario name becomes the test name, so names must use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (Scenarios, QuorvexHostRender, ::testing::ValuesIn (scenarios),
                          [] (const auto& info) { return std::string (info.param.name); });
}
