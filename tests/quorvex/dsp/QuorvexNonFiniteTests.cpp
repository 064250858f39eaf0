// Input that is not finite, or far beyond full scale, against the literal reference model:
// every output the model gives as finite comes out bit for bit; where the model's is not
// finite the processor writes 0, and the next block runs on from the feedback state of a
// fresh instance. The meters never take a value that is not finite.

#include "tests/quorvex/dsp/QuorvexDspTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using Q = QuorvexAudioProcessor;
using namespace quorvextest;

constexpr int blockSize = 64;
constexpr int faultAt = 20;
constexpr double rate = 44100.0;

float ordinary (int channel, int index)
{
    return 0.4f * (float) std::sin (0.05 * (index + 1) * (channel + 1));
}

TEST (QuorvexNonFinite, FiniteOutputsStayExactNonFiniteOnesBecomeZeroAndTheStateStartsAgain)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float largest = std::numeric_limits<float>::max();

    struct Case { const char* what; float left, right; };
    const Case cases[] =
    {
        { "NaN on both channels",  nan,     nan },
        { "NaN on the right only", 0.25f,   nan },      // mono reads only the left
        { "opposite infinities",   inf,     -inf },
        { "1e30",                  1.0e30f, -1.0e30f },
    };

    for (int channels : { 1, 2 })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (::testing::Message() << c.what << ", " << channels << " channels");

            Q processor;
            processor.setPlayConfigDetails (channels, channels, rate, blockSize);
            processor.prepareToPlay (rate, blockSize);
            setPlain (processor, Q::feedbackIndex, 100.0f);
            for (int tap : { Q::out720Index, Q::out1080Index, Q::out1440Index })
                setPlain (processor, tap, 1.0f);

            quorvexref::Model model;
            model.prepare();
            const auto params = plainValues (processor);

            for (int block = 0; block < 2; ++block)
            {
                SCOPED_TRACE (::testing::Message() << "block " << block);

                // The input, which the model then turns into its output in place.
                std::vector<float> audio[2];
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < blockSize; ++i)
                        audio[ch].push_back (ordinary (ch, block * blockSize + i));

                if (block == 0)
                {
                    audio[0][faultAt] = c.left;
                    audio[1][faultAt] = c.right;
                }

                juce::AudioBuffer<float> buffer (channels, blockSize);
                for (int ch = 0; ch < channels; ++ch)
                    buffer.copyFrom (ch, 0, audio[ch].data(), blockSize);

                juce::MidiBuffer midi;
                processor.processBlock (buffer, midi);
                model.process (audio[0].data(), channels > 1 ? audio[1].data() : nullptr, blockSize, params, rate, {});

                bool modelWentNonFinite = false;
                for (int ch = 0; ch < channels; ++ch)
                    for (int i = 0; i < blockSize; ++i)
                    {
                        const float expected = audio[ch][(size_t) i];
                        modelWentNonFinite = modelWentNonFinite || ! std::isfinite (expected);
                        ASSERT_EQ (bitsOf (buffer.getSample (ch, i)), bitsOf (std::isfinite (expected) ? expected : 0.0f))
                            << "channel " << ch << " sample " << i << ": model " << expected;
                    }

                const auto shown = levels (processor);
                for (float level : { shown.inputPeak[0], shown.inputPeak[1], shown.outputPeak[0], shown.outputPeak[1] })
                    EXPECT_TRUE (std::isfinite (level)) << level;

                if (block == 0)
                    for (int k = 0; k < 2; ++k)
                    {
                        // A level raised to infinity is held at the largest float before its decay.
                        const auto held = [largest] (float modelLevel) { return std::isinf (modelLevel) ? largest * 0.9f : modelLevel; };
                        EXPECT_EQ (shown.inputPeak[k], held (model.inputPeak[k])) << k;
                        EXPECT_EQ (shown.outputPeak[k], held (model.outputPeak[k])) << k;
                    }

                if (modelWentNonFinite)
                {
                    auto inside = state (processor);
                    EXPECT_EQ (inside.lastOutL, 0.0f);
                    EXPECT_EQ (inside.lastOutR, 0.0f);
                    for (const auto* chain : { inside.allpassL, inside.allpassR })
                        for (int k = 0; k < 8; ++k)
                            for (float v : { chain[k].w, chain[k].w1, chain[k].w2, chain[k].x, chain[k].y })
                                ASSERT_EQ (bitsOf (v), 0u) << "section " << k;

                    // The model, from the same fresh feedback state, must now agree bit for bit.
                    model.prepare();
                    model.lastOutL = model.lastOutR = 0.0f;
                }

                const bool poisons = std::isnan (c.left) || (channels > 1 && std::isnan (c.right));
                EXPECT_EQ (modelWentNonFinite, block == 0 && poisons);
            }
        }
    }
}

} // namespace
