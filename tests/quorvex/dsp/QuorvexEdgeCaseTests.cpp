// Closed forms of the audio path's edge cases, derived by hand from the processing rules.

#include "tests/quorvex/dsp/QuorvexDspTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using Q = QuorvexAudioProcessor;
using namespace quorvextest;

struct Rig
{
    explicit Rig (int channels, double sampleRate = 44100.0) : rate (sampleRate)
    {
        processor = std::make_unique<Q>();
        processor->setPlayConfigDetails (channels, channels, rate, 4096);
        processor->prepareToPlay (rate, 4096);
    }

    void run (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);
    }

    // Runs `n` samples of silence so the ramps reach their targets.
    void settle (int n = 16)
    {
        juce::AudioBuffer<float> buffer (processor->getTotalNumInputChannels(), n);
        buffer.clear();
        run (buffer);
    }

    double rate;
    std::unique_ptr<Q> processor;
};

float clampOutput (float v)
{
    return v > 1.5f ? 1.5f : (v < -1.5f ? -1.5f : v);
}

float dbToGain (float db)
{
    return (float) std::pow (10.0, (double) (db * 0.05f));
}

const std::vector<float> testInput { 0.0f, 0.25f, -0.5f, 1.0f, -0.999f, 3.0f, -8.0f, 40.0f, -40.0f, 1e-3f, 0.75f, -0.1f };

// With all taps off the chain never reaches the output: out = clamp(atan((in * gIn) * gOut)),
// and in the very first block the gains glide from 0.01 dB towards their targets.
TEST (QuorvexEdgeCases, AllTapsOffIsSaturatedGainFromTheFirstGlideOn)
{
    Rig rig (1);
    auto& p = *rig.processor;
    auto inside = state (p);
    setPlain (p, Q::out360Index, 0.0f);
    setPlain (p, Q::inGainIndex, 6.0f);
    setPlain (p, Q::outGainIndex, -3.0f);

    const int n = (int) testInput.size();
    for (int block = 0; block < 2; ++block)
    {
        SCOPED_TRACE (block);
        juce::AudioBuffer<float> buffer (1, n);
        buffer.copyFrom (0, 0, testInput.data(), n);
        rig.run (buffer);

        const float reciprocal = 1.0f / (float) n;
        float inDb = block == 0 ? 0.01f : 6.0f, outDb = block == 0 ? 0.01f : -3.0f;
        const float inStep = (6.0f - inDb) * reciprocal, outStep = (-3.0f - outDb) * reciprocal;

        for (int i = 0; i < n; ++i)
        {
            const float expected = clampOutput ((float) std::atan ((double) ((testInput[(size_t) i] * dbToGain (inDb)) * dbToGain (outDb))));
            EXPECT_EQ (bitsOf (buffer.getSample (0, i)), bitsOf (expected)) << "sample " << i;
            inDb += inStep;
            outDb += outStep;
        }
    }

    // The ramps have been snapped to their targets at each block end.
    EXPECT_EQ (inside.smoothedValues[Q::inGainIndex], 6.0f);
    EXPECT_EQ (inside.smoothedValues[Q::outGainIndex], -3.0f);
}

// Loud input: the written samples stop at 1.5 while the left meter, taken before the clamp,
// holds atan of the loudest mix (decayed once by 0.9).
TEST (QuorvexEdgeCases, LoudInputIsClampedWhileThePeakIsNot)
{
    Rig rig (1);
    auto& p = *rig.processor;
    setPlain (p, Q::out360Index, 0.0f);
    rig.settle();

    const std::vector<float> loud { 1.0e3f, -2.0e4f, 30.0f };
    juce::AudioBuffer<float> buffer (1, (int) loud.size());
    buffer.copyFrom (0, 0, loud.data(), (int) loud.size());
    rig.run (buffer);

    for (int i = 0; i < (int) loud.size(); ++i)
        EXPECT_EQ (std::abs (buffer.getSample (0, i)), 1.5f);

    const float loudest = (float) std::atan ((double) (-2.0e4f * dbToGain (0.0f) * dbToGain (0.0f)));
    EXPECT_EQ (levels (p).outputPeak[0], -loudest * 0.9f);
    EXPECT_GT (levels (p).outputPeak[0], 1.5f * 0.9f);
    EXPECT_EQ (levels (p).outputPeak[1], levels (p).outputPeak[0]);
    EXPECT_EQ (levels (p).inputPeak[0], 2.0e4f * 0.9f);
}

// Only 360out on: out = atan(((t1 + in) * gOut) * 0.5). On the first sample after a restart
// the sections are empty, so t1 = x * a2 with x = atan(in) + 1e-6 (no feedback yet) and the
// oscillator at phase 0 (sine 0) leaves the centre frequency at F.
TEST (QuorvexEdgeCases, OnlyFirstTapMixesItsSectionWithTheDrySignal)
{
    struct Case { double rate; float frequency, bandwidth, input; };
    const Case cases[] = { { 44100.0, 500.0f, 1.0f, 0.5f }, { 48000.0, 3000.0f, 10.0f, -0.8f }, { 96000.0, 300.0f, 0.1f, 0.03f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        Rig rig (1, c.rate);
        auto& p = *rig.processor;
        auto inside = state (p);
        setPlain (p, Q::frequencyIndex, c.frequency);
        setPlain (p, Q::bandwidthIndex, c.bandwidth);
        const float F = inside.parameterObjects[Q::frequencyIndex]->get();
        const float B = inside.parameterObjects[Q::bandwidthIndex]->get();

        juce::AudioBuffer<float> buffer (1, 1);
        buffer.setSample (0, 0, c.input);
        rig.run (buffer);

        const float pi = 3.14159274101257324f;
        const float r = (float) std::pow (2.718281828459045, ((double) (F * B) * -(double) pi) / c.rate);
        const float a2 = r * r;
        const float in = c.input * dbToGain (0.01f);
        const float x = (float) std::atan ((double) in) + 0.000001f;
        const float t1 = x * a2;
        const float expected = (float) std::atan ((double) (((t1 + in) * dbToGain (0.01f)) * 0.5f));
        EXPECT_EQ (bitsOf (buffer.getSample (0, 0)), bitsOf (expected));
    }
}

// A mono buffer: the right chain never runs, the right input meter follows the left input and
// the right output meter and feedback source repeat the left output taken before the clamp.
TEST (QuorvexEdgeCases, MonoLeavesTheRightChainAloneAndMirrorsTheLeft)
{
    Rig rig (1);
    auto& p = *rig.processor;
    auto inside = state (p);
    for (auto& s : inside.allpassR)
        s = { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f };

    auto input = testInput;
    input.push_back (1.0e4f);    // ends on a clamped sample
    juce::AudioBuffer<float> buffer (1, (int) input.size());
    buffer.copyFrom (0, 0, input.data(), (int) input.size());
    rig.run (buffer);

    for (const auto& s : inside.allpassR)
    {
        EXPECT_EQ (s.w, 1.0f);  EXPECT_EQ (s.w1, 2.0f);  EXPECT_EQ (s.w2, 3.0f);
        EXPECT_EQ (s.x, 4.0f);  EXPECT_EQ (s.y, 5.0f);
    }
    EXPECT_EQ (levels (p).inputPeak[1], levels (p).inputPeak[0]);
    EXPECT_EQ (levels (p).outputPeak[1], levels (p).outputPeak[0]);
    EXPECT_EQ (inside.lastOutL, 1.5f);
    EXPECT_EQ (buffer.getSample (0, (int) input.size() - 1), 1.5f);
    EXPECT_GT (inside.lastOutR, 1.5f);
    EXPECT_EQ (levels (p).outputPeak[0], inside.lastOutR * 0.9f);
}

// A zero-length block touches no audio, decays each meter once and snaps the ramps.
TEST (QuorvexEdgeCases, ZeroLengthBlockDecaysMetersAndSnapsRamps)
{
    Rig rig (2);
    auto& p = *rig.processor;
    auto inside = state (p);
    juce::AudioBuffer<float> loud (2, 4);
    for (int i = 0; i < 4; ++i)
    {
        loud.setSample (0, i, 0.7f * (float) (i + 1));
        loud.setSample (1, i, -0.2f * (float) (i + 1));
    }
    rig.run (loud);

    setPlain (p, Q::inGainIndex, 12.0f);
    setPlain (p, Q::lfoDepthIndex, 80.0f);
    const float peaks[] = { levels (p).inputPeak[0], levels (p).inputPeak[1], levels (p).outputPeak[0], levels (p).outputPeak[1] };
    const float phase = inside.lfoPhase, lastL = inside.lastOutL;

    juce::AudioBuffer<float> empty (2, 0);
    rig.run (empty);

    EXPECT_EQ (levels (p).inputPeak[0], peaks[0] * 0.9f);
    EXPECT_EQ (levels (p).inputPeak[1], peaks[1] * 0.9f);
    EXPECT_EQ (levels (p).outputPeak[0], peaks[2] * 0.9f);
    EXPECT_EQ (levels (p).outputPeak[1], peaks[3] * 0.9f);
    EXPECT_EQ (inside.smoothedValues[Q::inGainIndex], 12.0f);
    EXPECT_EQ (inside.smoothedValues[Q::lfoDepthIndex], 80.0f);
    EXPECT_EQ (inside.lfoPhase, phase);
    EXPECT_EQ (inside.lastOutL, lastL);
}

// The tempo speed, seen through the phase increment: the host tempo times the single
// 0.016666666 (so 120 bpm is the float just below 2 Hz), at least 0.001 Hz, and the target
// value of lfospeed (not its glide) when no tempo can be had.
TEST (QuorvexEdgeCases, TempoLockSpeed)
{
    struct Case { const char* what; bool playHead, position; std::optional<double> bpm; float lockOn; float hz; };
    const float justBelowTwo = std::nextafter (2.0f, 0.0f);
    const Case cases[] = {
        { "120 bpm",            true,  true,  120.0, 1.0f, justBelowTwo },
        { "0 bpm",              true,  true,  0.0,   1.0f, 0.001f },
        { "negative bpm",       true,  true,  -60.0, 1.0f, 0.001f },
        { "90 bpm",             true,  true,  90.0,  1.0f, (float) (90.0 * (double) 0.016666666f) },
        { "no play head",       false, true,  120.0, 1.0f, 3.0f },
        { "no position",        true,  false, 120.0, 1.0f, 3.0f },
        { "no tempo",           true,  true,  {},    1.0f, 3.0f },
        { "lock off: glide",    true,  true,  120.0, 0.0f, -1.0f },
    };

    EXPECT_EQ (justBelowTwo, 1.9999999f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Rig rig (2, 48000.0);
        auto& p = *rig.processor;
        auto inside = state (p);
        FakePlayHead head;
        head.hasPosition = c.position;
        head.bpm = c.bpm;
        p.setPlayHead (c.playHead ? &head : nullptr);
        setPlain (p, Q::lfoSpeedIndex, 3.0f);
        setPlain (p, Q::tempoLockIndex, c.lockOn);

        const int n = 8;
        juce::AudioBuffer<float> buffer (2, n);
        buffer.clear();
        rig.run (buffer);

        // 3 Hz stands for the value of lfospeed (3 as the skewed range can hold it); unlocked,
        // the last sample of the first block runs at the glide 0.01 + 7 steps towards it.
        const float speedValue = inside.parameterObjects[Q::lfoSpeedIndex]->get();
        float hz = c.hz == 3.0f ? speedValue : c.hz;
        if (hz < 0.0f)
        {
            const float step = (speedValue - 0.01f) * (1.0f / (float) n);
            hz = 0.01f;
            for (int i = 0; i < n - 1; ++i)
                hz += step;
        }
        EXPECT_EQ (inside.lfoPhaseIncrement, 1048576.0f * (float) ((double) hz / 48000.0));
    }
}

// Oscillator speeds no table can follow (absurd or non-finite host tempi, or no sample rate)
// keep the phase inside the table instead of reading past it.
TEST (QuorvexEdgeCases, PhaseStaysInTheTableForAnySpeed)
{
    const double tempi[] = { 1.0e12, 3.0e9, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), 2.7e6 };

    for (double bpm : tempi)
    {
        SCOPED_TRACE (bpm);
        Rig rig (2);
        auto& p = *rig.processor;
        auto inside = state (p);
        FakePlayHead head;
        head.bpm = bpm;
        p.setPlayHead (&head);
        setPlain (p, Q::tempoLockIndex, 1.0f);

        for (int block = 0; block < 3; ++block)
        {
            juce::AudioBuffer<float> buffer (2, 64);
            buffer.clear();
            rig.run (buffer);
            EXPECT_GE (inside.lfoPhase, 0.0f);
            EXPECT_LT (inside.lfoPhase, 1048576.0f);
            EXPECT_TRUE (std::isfinite (buffer.getSample (0, 63)));
        }
    }

    Rig rig (1, 0.0);    // a host that never set a sample rate
    juce::AudioBuffer<float> buffer (1, 64);
    buffer.clear();
    rig.run (buffer);
    EXPECT_GE (state (*rig.processor).lfoPhase, 0.0f);
    EXPECT_LT (state (*rig.processor).lfoPhase, 1048576.0f);
}

// "rand" keeps whichever table was in use; the phase carries on across table changes.
TEST (QuorvexEdgeCases, RandomShapeKeepsThePreviousTable)
{
    struct Case { float before; bool triangle; };
    for (const auto& c : { Case { 1.0f, true }, Case { 0.0f, false } })
    {
        Rig rig (1);
        auto& p = *rig.processor;
        auto inside = state (p);
        setPlain (p, Q::lfoShapeIndex, c.before);
        rig.settle();
        const float phase = inside.lfoPhase;
        setPlain (p, Q::lfoShapeIndex, 2.0f);
        rig.settle();

        EXPECT_EQ (inside.lfoTable, c.triangle ? inside.triangleTable : inside.sineTable);
        EXPECT_GT (inside.lfoPhase, phase);
    }
}

// prepareToPlay empties the sections and nothing else: the feedback sources, oscillator,
// ramps and meters carry on.
TEST (QuorvexEdgeCases, PrepareClearsOnlyTheSections)
{
    Rig rig (2);
    auto& p = *rig.processor;
    auto inside = state (p);
    juce::AudioBuffer<float> buffer (2, 32);
    for (int i = 0; i < 32; ++i)
    {
        buffer.setSample (0, i, 0.5f);
        buffer.setSample (1, i, -0.5f);
    }
    rig.run (buffer);
    setPlain (p, Q::outGainIndex, 5.0f);

    const float before[] = { inside.lastOutL, inside.lastOutR, inside.lfoPhase, inside.lfoValueL, levels (p).inputPeak[0], levels (p).outputPeak[1],
                             inside.smoothedValues[Q::outGainIndex], inside.smoothingSteps[Q::outGainIndex] };
    ASSERT_NE (inside.allpassL[7].w1, 0.0f);

    p.prepareToPlay (96000.0, 16);

    const float after[] = { inside.lastOutL, inside.lastOutR, inside.lfoPhase, inside.lfoValueL, levels (p).inputPeak[0], levels (p).outputPeak[1],
                            inside.smoothedValues[Q::outGainIndex], inside.smoothingSteps[Q::outGainIndex] };
    for (size_t k = 0; k < std::size (before); ++k)
        EXPECT_EQ (bitsOf (after[k]), bitsOf (before[k])) << k;

    for (const auto* chain : { inside.allpassL, inside.allpassR })
        for (int k = 0; k < 8; ++k)
        {
            EXPECT_EQ (chain[k].w, 0.0f);  EXPECT_EQ (chain[k].w1, 0.0f);  EXPECT_EQ (chain[k].w2, 0.0f);
            EXPECT_EQ (chain[k].x, 0.0f);  EXPECT_EQ (chain[k].y, 0.0f);
        }
}

} // namespace
