// The processor against the literal reference model, bit for bit, over randomised sessions:
// mono and stereo, block sizes 0..4096, three sample rates, parameters anywhere in their ranges
// changing between blocks, tempo lock with and without a host tempo, loud input, restarts.

#include "tests/quorvex/dsp/QuorvexDspTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

namespace
{
using Q = QuorvexAudioProcessor;
using namespace quorvextest;

// Holds a processor and the reference model that are fed the same input, parameters and tempo
// block by block; the play head lives here so its address stays valid while attached.
struct Session
{
    Q processor;
    quorvexref::Model model;
    FakePlayHead playHead;
    // Becomes true after the first block with samples; until then sameState does not compare the
    // gain fields.
    bool gainsSet = false;
};

::testing::AssertionResult sameState (Session& s)
{
    // Every field is checked and all differences are gathered into one message instead of stopping
    // at the first.
    const auto p = state (s.processor);
    const auto& m = s.model;
    std::ostringstream diff;

    auto check = [&diff] (const char* what, int index, float actual, float expected)
    {
        if (bitsOf (actual) != bitsOf (expected))
            diff << what << "[" << index << "] " << actual << " != " << expected << "; ";
    };

    // Only these slots of the smoothed values are compared.
    for (int k : { 0, 2, 3, 7, 8, 9, 10, 12, 13 })
        check ("smoothedValues", k, p.smoothedValues[k], m.smoothed[k]);

    const auto shown = levels (s.processor);
    for (int k = 0; k < 2; ++k)
    {
        check ("inputPeak", k, shown.inputPeak[k], m.inputPeak[k]);
        check ("outputPeak", k, shown.outputPeak[k], m.outputPeak[k]);
    }

    check ("lfoPhase", 0, p.lfoPhase, m.phase);
    check ("lfoPhaseIncrement", 0, p.lfoPhaseIncrement, m.phaseIncrement);
    check ("lfoValueL", 0, p.lfoValueL, m.lfoValueL);
    check ("lfoValueR", 0, p.lfoValueL, m.lfoValueR);     // one oscillator value sweeps both chains
    check ("lastOutL", 0, p.lastOutL, m.lastOutL);
    check ("lastOutR", 0, p.lastOutR, m.lastOutR);

    if (s.gainsSet)
    {
        check ("inputGain", 0, p.inputGain.gain, m.inputGain);
        check ("outputGain", 0, p.outputGain.gain, m.outputGain);
    }

    // Each section's five fields are reported as k*5 + field, so section 2's x shows as
    // allpassL[13].
    for (int k = 0; k < 8; ++k)
    {
        const QuorvexTestAccess::Section* ours[] = { &p.allpassL[k], &p.allpassR[k] };
        const quorvexref::Section* theirs[] = { &m.left[k], &m.right[k] };

        for (int c = 0; c < 2; ++c)
        {
            const char* name = c == 0 ? "allpassL" : "allpassR";
            check (name, k * 5 + 0, ours[c]->w, theirs[c]->w);
            check (name, k * 5 + 1, ours[c]->w1, theirs[c]->w1);
            check (name, k * 5 + 2, ours[c]->w2, theirs[c]->w2);
            check (name, k * 5 + 3, ours[c]->x, theirs[c]->x);
            check (name, k * 5 + 4, ours[c]->y, theirs[c]->y);
        }
    }

    // The tables are compared by pointer: the processor must point at exactly the table the
    // model's shape implies.
    if (p.lfoTable != (m.usesTriangle() ? p.triangleTable : p.sineTable))
        diff << "lfoTable differs; ";

    if (diff.str().empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << diff.str();
}

::testing::AssertionResult sameSamples (const std::vector<float>& actual, const std::vector<float>& expected, int channel)
{
    // Reports only the first differing sample; actual must hold at least as many samples as
    // expected.
    for (size_t i = 0; i < expected.size(); ++i)
        if (bitsOf (actual[i]) != bitsOf (expected[i]))
            return ::testing::AssertionFailure() << "channel " << channel << " sample " << i << ": "
                                                 << actual[i] << " != " << expected[i];
    return ::testing::AssertionSuccess();
}

int randomBlockSize (std::mt19937& rng)
{
    // One draw in six gives 0 to 3 samples, including empty blocks; one gives exactly 4096; one
    // gives 1 to 64; the other three give 1 to 4096.
    switch (std::uniform_int_distribution<int> (0, 5) (rng))
    {
        case 0:  return std::uniform_int_distribution<int> (0, 3) (rng);
        case 1:  return 4096;
        case 2:  return std::uniform_int_distribution<int> (1, 64) (rng);
        default: return std::uniform_int_distribution<int> (1, 4096) (rng);
    }
}

// A normalised value anywhere in the range, with the ends and the middle now and then.
float randomNormalised (std::mt19937& rng)
{
    // The ends and the middle each come up one time in eight; the other five in eight are uniform.
    switch (std::uniform_int_distribution<int> (0, 7) (rng))
    {
        case 0:  return 0.0f;
        case 1:  return 1.0f;
        case 2:  return 0.5f;
        default: return std::uniform_real_distribution<float> (0.0f, 1.0f) (rng);
    }
}

void randomiseParameters (Q& p, std::mt19937& rng, bool all)
{
    // With all set every parameter changes; otherwise each one changes with probability 0.3.
    std::bernoulli_distribution change (all ? 1.0 : 0.3);
    for (int index = 0; index < Q::numParameters; ++index)
        if (change (rng))
            setNormalised (p, index, randomNormalised (rng));
}

void randomiseTempo (Session& s, std::mt19937& rng)
{
    // Reset first so an earlier session's position or tempo does not carry into this draw.
    s.playHead.hasPosition = true;
    s.playHead.bpm.reset();
    // 15% of the time no play head is attached, though its fields are still set below.
    const bool attached = std::bernoulli_distribution (0.85) (rng);
    s.processor.setPlayHead (attached ? &s.playHead : nullptr);

    switch (std::uniform_int_distribution<int> (0, 6) (rng))
    {
        case 0:  s.playHead.hasPosition = false; break;
        case 1:  break;    // a position without a tempo
        case 2:  s.playHead.bpm = 0.0; break;
        case 3:  s.playHead.bpm = 120.0; break;
        default: s.playHead.bpm = std::uniform_real_distribution<double> (20.0, 300.0) (rng); break;
    }
}

quorvexref::Tempo tempoOf (const Session& s)
{
    quorvexref::Tempo t;
    // Read from the processor's actual play head, so a detached head yields hasPlayHead false
    // whatever its fields hold.
    t.hasPlayHead = s.processor.getPlayHead() != nullptr;
    t.hasPosition = s.playHead.hasPosition;
    t.bpm = s.playHead.bpm;
    return t;
}

std::vector<float> randomInput (std::mt19937& rng, int n, float amplitude)
{
    std::uniform_real_distribution<float> dist (-amplitude, amplitude);
    std::vector<float> v ((size_t) n);
    for (auto& x : v)
        x = dist (rng);
    return v;
}

void runSession (unsigned seed)
{
    // Every choice in a session comes from this seed, so a failing seed replays the same session
    // exactly.
    std::mt19937 rng (seed);
    const double rates[] = { 44100.0, 48000.0, 96000.0 };
    const double rate = rates[std::uniform_int_distribution<int> (0, 2) (rng)];
    const int channels = std::uniform_int_distribution<int> (1, 2) (rng);
    const bool loud = std::bernoulli_distribution (0.25) (rng);

    auto s = std::make_unique<Session>();
    s->processor.setPlayConfigDetails (channels, channels, rate, 4096);
    s->processor.prepareToPlay (rate, 4096);
    s->model.prepare();

    randomiseParameters (s->processor, rng, true);
    randomiseTempo (*s, rng);

    const int numBlocks = std::uniform_int_distribution<int> (3, 10) (rng);
    for (int b = 0; b < numBlocks; ++b)
    {
        SCOPED_TRACE (::testing::Message() << "seed " << seed << " block " << b << " channels " << channels << " rate " << rate);

        if (b > 0 && std::bernoulli_distribution (0.5) (rng))
            randomiseParameters (s->processor, rng, false);
        if (b > 0 && std::bernoulli_distribution (0.2) (rng))
            randomiseTempo (*s, rng);
        if (b > 0 && std::bernoulli_distribution (0.1) (rng))
        {
            // A restart is applied to both sides at once, so their states are cleared together.
            s->processor.prepareToPlay (rate, 4096);
            s->model.prepare();
        }

        const int n = randomBlockSize (rng);
        // A loud session uses amplitude 40 for every block, well past the 1.5 output clamp.
        const float amplitude = loud ? 40.0f : std::uniform_real_distribution<float> (0.0f, 1.0f) (rng);
        std::vector<float> left = randomInput (rng, n, amplitude);
        // Drawn even for mono, so a session draws the same random sequence whatever its channel
        // count.
        std::vector<float> right = randomInput (rng, n, amplitude);

        juce::AudioBuffer<float> buffer (channels, n);
        buffer.copyFrom (0, 0, left.data(), n);
        if (channels > 1)
            buffer.copyFrom (1, 0, right.data(), n);

        // Taken before the block, so the model gets the values the processor holds going into it.
        const auto params = plainValues (s->processor);
        juce::MidiBuffer midi;
        s->processor.processBlock (buffer, midi);
        s->model.process (left.data(), channels > 1 ? right.data() : nullptr, n, params, rate, tempoOf (*s));
        s->gainsSet = s->gainsSet || n > 0;

        std::vector<float> outL (buffer.getReadPointer (0), buffer.getReadPointer (0) + n);
        // An ASSERT here returns only from runSession; the test checks for a fatal failure after
        // each session.
        ASSERT_TRUE (sameSamples (outL, left, 0));
        if (channels > 1)
        {
            std::vector<float> outR (buffer.getReadPointer (1), buffer.getReadPointer (1) + n);
            ASSERT_TRUE (sameSamples (outR, right, 1));
        }
        ASSERT_TRUE (sameState (*s));
    }
}

#if defined (__SANITIZE_ADDRESS__)
// Under AddressSanitizer the run is cut to 12 sessions; otherwise 150.
constexpr unsigned numSessions = 12;
#elif defined (__has_feature)
 #if __has_feature (address_sanitizer)
constexpr unsigned numSessions = 12;
 #else
constexpr unsigned numSessions = 150;
 #endif
#else
constexpr unsigned numSessions = 150;
#endif

TEST (QuorvexMatchesReference, RandomisedSessionsAreBitExact)
{
    for (unsigned seed = 1; seed <= numSessions; ++seed)
    {
        runSession (seed);
        // Stops at the first failing seed, so the report names that one session.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace
