// The mid/side path: closed forms, clamp and peaks, gain glides, and a bit-exact comparison
// with a literal reference model over random blocks and parameter changes.
#include "tests/zandrel/ZandrelTestAccess.h"
#include "tests/support/FloatBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
    using velmora::test::bitsOf;
    using Index = ZandrelAudioProcessor::ParameterIndex;

    // Plain values in the order apply writes them; the defaults mean encoding at unity gains.
    struct Settings
    {
        float midGain = 0.0f, sideGain = 0.0f, inGain = 0.0f, outGain = 0.0f, direction = 0.0f;
    };

    // Each assignment goes through the parameter object, which may move the value through its
    // normalised round trip; readBack gets what was actually stored.
    void apply (ZandrelAudioProcessor& processor, const Settings& s)
    {
        ZandrelTestAccess inside (processor);
        *inside.parameterObjects[Index::midGainIndex] = s.midGain;
        *inside.parameterObjects[Index::sideGainIndex] = s.sideGain;
        *inside.parameterObjects[Index::inGainIndex] = s.inGain;
        *inside.parameterObjects[Index::outGainIndex] = s.outGain;
        *inside.parameterObjects[Index::directionIndex] = s.direction;
    }

    // The values the processor will actually read (the normalised round trip may move them).
    Settings readBack (ZandrelAudioProcessor& processor)
    {
        ZandrelTestAccess inside (processor);
        return { inside.parameterObjects[Index::midGainIndex]->get(),
                 inside.parameterObjects[Index::sideGainIndex]->get(),
                 inside.parameterObjects[Index::inGainIndex]->get(),
                 inside.parameterObjects[Index::outGainIndex]->get(),
                 inside.parameterObjects[Index::directionIndex]->get() };
    }

    // The buffer refers to the vectors' memory, so the processor's output lands in them in place;
    // both vectors must be the same length.
    void process (ZandrelAudioProcessor& processor, std::vector<float>& left, std::vector<float>& right)
    {
        float* channels[] = { left.data(), right.data() };
        juce::AudioBuffer<float> buffer (channels, 2, (int) left.size());
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    // Test-only model of the processing, written straight from its definition.
    struct ReferenceModel
    {
        // Mirrors the processor's inputGainDb and outputGainDb, starting at 0 dB as a fresh
        // processor does.
        float inputGainDb = 0.0f, outputGainDb = 0.0f;
        // Peaks carry across blocks and decay only at the end of each block.
        float inputPeak[2] {}, outputPeak[2] {};

        // The power is taken in double and then rounded to float; for example, 20 dB gives 10^1 =
        // 10.
        static float toGain (float db)      { return (float) std::pow (10.0, (double) (db * 0.05f)); }

        // Holds the largest absolute value seen; a NaN sample fails both comparisons and leaves
        // the peak unchanged.
        static void raise (float& peak, float x)
        {
            if (x > peak) peak = x;
            if (-x > peak) peak = -x;
        }

        static float clamp (float x)        { return x > 1.5f ? 1.5f : (x < -1.5f ? -1.5f : x); }

        // Gains glide linearly in dB: sample i uses the current level plus i steps, each step
        // being (target - current) / n, added one at a time so that the float rounding builds up
        // as in the processor. For a zero-length block the reciprocal is infinite, but it is never
        // used because the loop does not run and the levels are set to their targets afterwards.
        void process (std::vector<float>& c0, std::vector<float>& c1, const Settings& s)
        {
            const auto n = (int) c0.size();
            const float reciprocal = 1.0f / (float) n;
            const float inStep = (s.inGain - inputGainDb) * reciprocal;
            const float outStep = (s.outGain - outputGainDb) * reciprocal;
            const float mid = toGain (s.midGain);
            const float side = toGain (s.sideGain);
            // apply only ever writes 0 or 1 here, so the 0.5 threshold simply separates the two
            // directions.
            const bool decode = s.direction > 0.5f;

            for (int i = 0; i < n; ++i)
            {
                const float gIn = toGain (inputGainDb);
                const float gOut = toGain (outputGainDb);
                const float a = c0[(size_t) i] * gIn;
                const float b = c1[(size_t) i] * gIn;
                raise (inputPeak[0], a);
                raise (inputPeak[1], b);

                float x, y;
                if (decode)
                {
                    // Decoding has no 0.5 factor, so it undoes encoding at unity gains: with M =
                    // (L + R) / 2 and S = (L - R) / 2, M + S = L and M - S = R.
                    const float m = mid * a, sd = side * b;
                    x = (m + sd) * gOut;
                    y = (m - sd) * gOut;
                }
                else
                {
                    // The grouping fixes the order of the float operations; the comparison demands
                    // bit equality, so it must match the processor's order.
                    x = (((a + b) * mid) * 0.5f) * gOut;
                    y = (((a - b) * side) * 0.5f) * gOut;
                }

                // Output peaks are taken before the clamp: decoding 1 and 1 gives 2, which is
                // written as 1.5 but peaks at 2.
                raise (outputPeak[0], x);
                raise (outputPeak[1], y);
                // Only decoding is clamped; encoded values pass through at any size.
                c0[(size_t) i] = decode ? clamp (x) : x;
                c1[(size_t) i] = decode ? clamp (y) : y;

                inputGainDb += inStep;
                outputGainDb += outStep;
            }

            // After the loop the levels jump to the exact targets instead of keeping the
            // accumulated sum, which can fall a step short.
            inputGainDb = s.inGain;
            outputGainDb = s.outGain;
            // The decay comes after the block, so a loaded peak is that block's maximum times 0.9.
            for (auto* p : { &inputPeak[0], &inputPeak[1], &outputPeak[0], &outputPeak[1] })
                *p *= 0.9f;
        }
    };

    const float notANumber = std::numeric_limits<float>::quiet_NaN();
}

TEST (ZandrelProcessing, ClosedFormsClampAndPeaksAtUnitGains)
{
    // One sample per case, all gains 0 dB; peaks are the values before the 0.9 decay. A
    // sample that is not finite leaves as 0, and a level raised to infinity is held at the
    // largest float.
    const float largest = std::numeric_limits<float>::max();
    // The "inf - inf" case: infinity + -infinity is NaN, which must leave as 0, while infinite
    // peaks are held at the largest float.
    const float infinity = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* what;
        float direction, in0, in1, out0, out1;
        float inPeak0, inPeak1, outPeak0, outPeak1;
    } cases[] =
    {
        { "encode equal channels",       0.0f,  1.0f,  1.0f,  1.0f,  0.0f,   1.0f, 1.0f, 1.0f, 0.0f },
        { "encode opposite channels",    0.0f,  1.0f, -1.0f,  0.0f,  1.0f,   1.0f, 1.0f, 0.0f, 1.0f },
        { "encode never clamps",         0.0f,  2.0f,  2.0f,  2.0f,  0.0f,   2.0f, 2.0f, 2.0f, 0.0f },
        { "encode negative results",     0.0f, -3.0f,  1.0f, -1.0f, -2.0f,   3.0f, 1.0f, 1.0f, 2.0f },
        { "decode clamps above 1.5",     1.0f,  1.0f,  1.0f,  1.5f,  0.0f,   1.0f, 1.0f, 2.0f, 0.0f },
        { "decode clamps below -1.5",    1.0f, -1.0f, -1.0f, -1.5f,  0.0f,   1.0f, 1.0f, 2.0f, 0.0f },
        { "decode negative side",        1.0f,  0.25f, -1.0f, -0.75f, 1.25f, 0.25f, 1.0f, 0.75f, 1.25f },
        { "decode writes NaN as 0",      1.0f,  notANumber, 0.0f, 0.0f, 0.0f,   0.0f, 0.0f, 0.0f, 0.0f },
        { "encode writes inf - inf as 0", 0.0f, infinity, -infinity, 0.0f, 0.0f, largest, largest, 0.0f, largest },
        { "encode keeps 1e30",           0.0f,  1.0e30f, 1.0e30f, 1.0e30f, 0.0f, 1.0e30f, 1.0e30f, 1.0e30f, 0.0f },
        { "decode clamps infinity",      1.0f,  infinity, 0.0f, 1.5f,  1.5f,   largest, 0.0f, largest, largest },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ZandrelAudioProcessor processor;
        // Only the direction varies; all gains are 0 dB, so neither ramp moves.
        apply (processor, { 0.0f, 0.0f, 0.0f, 0.0f, c.direction });

        std::vector<float> left { c.in0 }, right { c.in1 };
        process (processor, left, right);

        EXPECT_EQ (bitsOf (left[0]), bitsOf (c.out0)) << left[0];
        EXPECT_EQ (bitsOf (right[0]), bitsOf (c.out1)) << right[0];
        const auto peaks = processor.getPeakMeters().load();
        // For example, "decode negative side" gives m = 0.25 and sd = -1, so the outputs are -0.75
        // and 1.25 with peaks 0.75 and 1.25, each stored times 0.9.
        EXPECT_EQ (peaks.inputPeak[0], c.inPeak0 * 0.9f);
        EXPECT_EQ (peaks.inputPeak[1], c.inPeak1 * 0.9f);
        EXPECT_EQ (peaks.outputPeak[0], c.outPeak0 * 0.9f);
        EXPECT_EQ (peaks.outputPeak[1], c.outPeak1 * 0.9f);
    }
}

TEST (ZandrelProcessing, InputGainGlidesLinearlyInDecibelsOverOneBlock)
{
    ZandrelAudioProcessor processor;
    apply (processor, { 0.0f, 0.0f, 20.0f, 0.0f, 0.0f });

    // Equal channels encode to mid = the input gain itself, side = 0.
    std::vector<float> left (100, 1.0f), right (100, 1.0f);
    process (processor, left, right);

    EXPECT_EQ (left[0], 1.0f);  // sample 0 still at 0 dB

    // The step is 0.2 dB, added exactly as the processor adds it, so every sample can be compared
    // exactly.
    const float step = 20.0f * (1.0f / 100.0f);
    float db = 0.0f;
    for (size_t i = 0; i < left.size(); ++i, db += step)
    {
        ASSERT_EQ (left[i], (float) std::pow (10.0, (double) (db * 0.05f))) << "sample " << i;
        // Equal channels have zero difference, so the side channel is always 0.
        ASSERT_EQ (right[i], 0.0f);
    }

    EXPECT_NEAR (db - step, 19.8f, 1.0e-4f);    // the last sample is one step short of 20 dB
    // The level snaps to exactly 20 rather than to the accumulated sum.
    EXPECT_EQ (ZandrelTestAccess (processor).inputGainDb, 20.0f);

    // The next block starts at exactly 20 dB: 20 x 0.05 rounds to 1, a gain of 10.
    std::vector<float> nextLeft (4, 1.0f), nextRight (4, 1.0f);
    process (processor, nextLeft, nextRight);
    EXPECT_EQ (nextLeft, std::vector<float> (4, 10.0f));
}

TEST (ZandrelProcessing, ZeroLengthBlockSetsGainsAndDecaysPeaks)
{
    ZandrelAudioProcessor processor;
    apply (processor, { 0.0f, 0.0f, -6.0f, 12.0f, 0.0f });
    ZandrelTestAccess inside (processor);
    // The peaks are set directly so that the decay alone can be checked.
    inside.peaks = { { 1.0f, 0.5f }, { 2.0f, 0.25f } };

    float left[] = { 0.3f, 0.7f }, right[] = { -0.3f, 0.1f };
    float* channels[] = { left, right };
    // A zero-length buffer over the arrays: nothing may be read or written, yet the gain levels
    // and peaks still update.
    juce::AudioBuffer<float> buffer (channels, 2, 0);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    EXPECT_EQ (left[0], 0.3f);
    EXPECT_EQ (left[1], 0.7f);
    EXPECT_EQ (right[0], -0.3f);
    EXPECT_EQ (right[1], 0.1f);
    // With no samples to glide over, each level goes straight to its parameter's value.
    EXPECT_EQ (inside.inputGainDb, inside.parameterObjects[Index::inGainIndex]->get());
    EXPECT_EQ (inside.outputGainDb, inside.parameterObjects[Index::outGainIndex]->get());
    const auto peaks = processor.getPeakMeters().load();
    EXPECT_EQ (peaks.inputPeak[0], 0.9f);
    EXPECT_EQ (peaks.inputPeak[1], 0.5f * 0.9f);
    EXPECT_EQ (peaks.outputPeak[0], 2.0f * 0.9f);
    EXPECT_EQ (peaks.outputPeak[1], 0.25f * 0.9f);
}

TEST (ZandrelProcessing, EncodeThenDecodeRestoresTheSignal)
{
    ZandrelAudioProcessor encoder, decoder;
    // The encoder keeps the default direction of 0; the decoder gets 1. All gains are unity.
    apply (decoder, { 0.0f, 0.0f, 0.0f, 0.0f, 1.0f });

    std::mt19937 rng (7);
    // Samples within ±0.7 decode back to within ±0.7, so the 1.5 clamp never changes them; only
    // float rounding is left, hence the 2e-7 tolerance.
    std::uniform_real_distribution<float> sample (-0.7f, 0.7f);
    std::vector<float> left (512), right (512);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = sample (rng);
        right[i] = sample (rng);
    }

    auto l = left, r = right;
    process (encoder, l, r);
    process (decoder, l, r);

    for (size_t i = 0; i < left.size(); ++i)
    {
        ASSERT_NEAR (l[i], left[i], 2.0e-7f) << i;
        ASSERT_NEAR (r[i], right[i], 2.0e-7f) << i;
    }
}

TEST (ZandrelProcessing, MatchesReferenceModelBitForBit)
{
    ZandrelAudioProcessor processor;
    ZandrelTestAccess inside (processor);
    ReferenceModel reference;

    std::mt19937 rng (20240611);
    // Lengths from 0 include zero-length blocks, where the levels jump straight to their targets.
    std::uniform_int_distribution<int> blockLength (0, 700);
    // Samples up to ±2.5 let decoded outputs pass 1.5, which exercises the clamp and the peaks
    // taken before it.
    std::uniform_real_distribution<float> sample (-2.5f, 2.5f);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    // Each setting changes with probability 0.4 per block, so some blocks hold the gains steady
    // while others glide.
    std::bernoulli_distribution change (0.4);

    Settings wanted;
    for (int block = 0; block < 400; ++block)
    {
        // Random changes between blocks: gains glide or step, direction flips.
        if (change (rng)) wanted.midGain = -12.0f + 24.0f * unit (rng);
        if (change (rng)) wanted.sideGain = -12.0f + 24.0f * unit (rng);
        if (change (rng)) wanted.inGain = -20.0f + 40.0f * unit (rng);
        if (change (rng)) wanted.outGain = -20.0f + 40.0f * unit (rng);
        if (change (rng)) wanted.direction = unit (rng) < 0.5f ? 0.0f : 1.0f;
        apply (processor, wanted);
        // The model gets the values the processor will read, so the normalised round trip cannot
        // cause a mismatch.
        const auto settings = readBack (processor);

        std::vector<float> left ((size_t) blockLength (rng)), right (left.size());
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = sample (rng);
            right[i] = sample (rng);
        }

        // Both start from identical copies of the input, since each processes its own vectors in
        // place.
        auto expectedLeft = left, expectedRight = right;
        reference.process (expectedLeft, expectedRight, settings);
        process (processor, left, right);

        SCOPED_TRACE ("block " + std::to_string (block));
        // Comparing bit patterns also tells -0 from 0, which float equality would not.
        ASSERT_EQ (bitsOf (left), bitsOf (expectedLeft));
        ASSERT_EQ (bitsOf (right), bitsOf (expectedRight));
        const auto peaks = processor.getPeakMeters().load();
        ASSERT_EQ (peaks.inputPeak[0], reference.inputPeak[0]);
        ASSERT_EQ (peaks.inputPeak[1], reference.inputPeak[1]);
        ASSERT_EQ (peaks.outputPeak[0], reference.outputPeak[0]);
        ASSERT_EQ (peaks.outputPeak[1], reference.outputPeak[1]);
        // The gain levels must match after every block, which checks the snap to the targets
        // carried into the next block.
        ASSERT_EQ (inside.inputGainDb, reference.inputGainDb);
        ASSERT_EQ (inside.outputGainDb, reference.outputGainDb);
    }
}
