// The audio path of the phase shifter: prepareToPlay and processBlock.
//
// Results are bit-exact to the plain per-sample order (single-precision arithmetic, double
// pow/atan/cos rounded back to single). For speed the loop works on local copies of the
// processor's running state, computes shared coefficients once, skips gain powers whose
// argument has not changed, and runs the right chain one sample behind the left one so that
// the CPU can overlap it with the left feedback loop. None of this changes a single result.

#include "QuorvexProcessor.h"

#include "../common/SampleRules.h"

#include <cmath>
#include <limits>

using velmora::clampOutput;
using velmora::raisePeak;

namespace
{
    using Section = QuorvexAudioProcessor::AllpassSection;

    struct Coefficients
    {
        float a1, a2;
    };

    // What one sample's chains take from the oscillator, the gains and the ramps.
    struct SampleFront
    {
        float inL, inR, a1, a2, gainOut, feedback;
    };

    // The all-pass coefficients for oscillator value v at the block's frequency and bandwidth.
    Coefficients sweptCoefficients (float v, float frequency, float bandwidth, float pi, double sampleRate) noexcept
    {
        const float fc = (float) std::pow (4.0, (double) v) * frequency;
        const float r = (float) std::pow (2.718281828459045, ((double) (fc * bandwidth) * ((double) pi * -1.0)) / sampleRate);
        const float c = (float) std::cos ((double) (float) (((double) pi + (double) pi) * (double) fc / sampleRate));
        return { (float) ((double) c * ((double) r * -2.0)), r * r };
    }

    inline float saturatedInput (float lastOut, float feedback, float in) noexcept
    {
        return (float) std::atan ((double) ((lastOut * feedback * 0.005f) + in)) + 0.000001f;
    }

    // One direct-form-II all-pass step on the running values w1/w2 of a section.
    inline float allpass (float x, float& w1, float& w2, float a1, float a2) noexcept
    {
        const float p = w1 * a1;
        const float q = w2 * a2;
        const float w = (x - p) - q;
        const float y = ((w * a2) + p) + w2;
        w2 = w1;
        w1 = w;
        return y;
    }

    // A chain of eight sections held in locals while a block runs; x and y of the last sample
    // are kept so the processor's sections can be written back exactly.
    struct Chain
    {
        float w1[8], w2[8];
        float io[9];    // io[k] is the input of section k, io[k + 1] its output

        void load (const Section (&sections)[8]) noexcept
        {
            for (int k = 0; k < 8; ++k)
            {
                w1[k] = sections[k].w1;
                w2[k] = sections[k].w2;
            }
        }

        void store (Section (&sections)[8], bool ran) const noexcept
        {
            for (int k = 0; k < 8; ++k)
            {
                sections[k].w1 = w1[k];
                sections[k].w2 = w2[k];

                if (ran)
                {
                    sections[k].w = w1[k];
                    sections[k].x = io[k];
                    sections[k].y = io[k + 1];
                }
            }
        }
    };

    // Keeps the phase inside the table for any speed. Only speeds that are not finite, negative
    // or not below the sample rate get here (the single reduction handles all others): the phase
    // is then taken modulo the table size, and restarts at 0 when that is not a number in range.
    inline float boundPhase (float phase, float size) noexcept
    {
        if (! (phase >= 0.0f && phase < size))
        {
            phase = std::fmod (phase, size);
            if (! (phase >= 0.0f))
                phase = 0.0f;
        }
        return phase;
    }
}

void QuorvexAudioProcessor::prepareToPlay (double, int)
{
    for (auto& section : allpassL)  section = {};
    for (auto& section : allpassR)  section = {};
}

void QuorvexAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int numChannels = buffer.getNumChannels();
    const int n = numChannels > 0 ? buffer.getNumSamples() : 0;

    auto value = [this] (int index) { return parameterObjects[(size_t) index]->get(); };

    // Block start.
    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels() && ch < numChannels; ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    smoothedValues[out360Index]  = value (out360Index);
    smoothedValues[out720Index]  = value (out720Index);
    smoothedValues[out1080Index] = value (out1080Index);
    smoothedValues[out1440Index] = value (out1440Index);

    const float lfoSpeedValue = value (lfoSpeedIndex);

    if (n > 0)
    {
        const float reciprocal = 1.0f / (float) n;
        for (int k : { lfoDepthIndex, lfoSpeedIndex, feedbackIndex, inGainIndex, outGainIndex })
            smoothingSteps[k] = (value (k) - smoothedValues[k]) * reciprocal;
    }

    // The tempo speed. Without a play head, a position or a valid tempo it is the value of
    // lfospeed; a lock switched on within a block that started unlocked uses that value too.
    float beatSpeed = lfoSpeedValue;
    if (value (tempoLockIndex) >= 0.5f)
    {
        float s = lfoSpeedValue;
        if (auto* host = getPlayHead())
            if (auto position = host->getPosition())
                if (auto bpm = position->getBpm())
                    s = (float) (*bpm * (double) 0.016666666f);

        beatSpeed = 0.001f > s ? 0.001f : s;
    }

    const float shape = value (lfoShapeIndex);
    if (shape < 0.6666667f)
        lfoTable = sineTable;
    else if (shape < 1.3333334f)
        lfoTable = triangleTable;

    const float frequency = value (frequencyIndex);
    const float bandwidth = value (bandwidthIndex);

    if (n > 0)
    {
        const double sampleRate = getSampleRate();
        const auto* tempoLock = parameterObjects[(size_t) tempoLockIndex];
        const float* table = lfoTable;
        const float tableSize = (float) lfoTableSize;
        const float piValue = pi;

        const float tap360 = smoothedValues[out360Index];
        const float tap720 = smoothedValues[out720Index];
        const float tap1080 = smoothedValues[out1080Index];
        const float tap1440 = smoothedValues[out1440Index];
        const float g = 1.0f / ((((tap720 + tap360) + tap1080) + tap1440) + 1.0f);

        float speedValue = smoothedValues[lfoSpeedIndex];
        float depth = smoothedValues[lfoDepthIndex];
        float feedback = smoothedValues[feedbackIndex];
        float inDb = smoothedValues[inGainIndex];
        float outDb = smoothedValues[outGainIndex];
        const float speedStep = smoothingSteps[lfoSpeedIndex];
        const float depthStep = smoothingSteps[lfoDepthIndex];
        const float feedbackStep = smoothingSteps[feedbackIndex];
        const float inDbStep = smoothingSteps[inGainIndex];
        const float outDbStep = smoothingSteps[outGainIndex];

        float inPeakL = peaks.inputPeak[0], inPeakR = peaks.inputPeak[1];
        float outPeakL = peaks.outputPeak[0], outPeakR = peaks.outputPeak[1];
        float phase = lfoPhase;
        float increment = lfoPhaseIncrement;
        float v = lfoValueL;
        float outL = lastOutL, outR = lastOutR;

        constexpr float notComputed = std::numeric_limits<float>::quiet_NaN();
        velmora::CachedGain inputGainCache, outputGainCache;
        float gainIn = 0.0f, gainOut = 0.0f;
        float coefficientsFor = notComputed;
        Coefficients coeffs {};

        Chain left, right;
        left.load (allpassL);
        right.load (allpassR);

        float* samplesL = buffer.getWritePointer (0);
        float* samplesR = numChannels > 1 ? buffer.getWritePointer (1) : nullptr;

        // Everything a sample needs before its chains run: gains, inputs and their meters,
        // the oscillator and the shared coefficients. Advances the ramps.
        auto front = [&] (int i) noexcept
        {
            gainIn = inputGainCache (inDb);
            gainOut = outputGainCache (outDb);

            SampleFront f;
            f.inL = samplesL[i] * gainIn;
            raisePeak (inPeakL, f.inL);
            f.inR = samplesR != nullptr ? samplesR[i] * gainIn : f.inL;
            raisePeak (inPeakR, f.inR);

            const float speed = tempoLock->get() >= 0.5f ? beatSpeed : speedValue;
            increment = tableSize * (float) ((double) speed / sampleRate);

            v = table[(int) phase] * depth * 0.01f;

            phase = phase + increment;
            if (phase >= tableSize)
                phase = phase - tableSize;
            phase = boundPhase (phase, tableSize);

            // Both channels read the same oscillator value, so they share one set.
            if (! (v == coefficientsFor))
            {
                coefficientsFor = v;
                coeffs = sweptCoefficients (v, frequency, bandwidth, piValue, sampleRate);
            }

            f.a1 = coeffs.a1;
            f.a2 = coeffs.a2;
            f.gainOut = gainOut;
            f.feedback = feedback;

            depth += depthStep;
            speedValue += speedStep;
            feedback += feedbackStep;
            inDb += inDbStep;
            outDb += outDbStep;
            return f;
        };

        auto mix = [&] (const Chain& chain, float in, float outputGainNow) noexcept
        {
            float m = ((((chain.io[1] * tap360) + in) + (tap720 * chain.io[2])) + (chain.io[4] * tap1080)) + (chain.io[8] * tap1440);
            m = m * outputGainNow * g;
            return (float) std::atan ((double) m);
        };

        // The rest of the left feedback loop of one sample, from its chain input x; returns the
        // output before the clamp.
        auto finishLeft = [&] (int i, float x, const SampleFront& f) noexcept
        {
            left.io[0] = x;
            for (int k = 0; k < 8; ++k)
                left.io[k + 1] = x = allpass (x, left.w1[k], left.w2[k], f.a1, f.a2);

            const float out = mix (left, f.inL, f.gainOut);
            raisePeak (outPeakL, out);
            outL = clampOutput (out);
            samplesL[i] = outL;
            return out;
        };

        auto finishRight = [&] (int i, float out) noexcept
        {
            outR = clampOutput (out);
            samplesR[i] = outR;
            raisePeak (outPeakR, outR);
        };

        // The next sample's gains, oscillator and coefficients do not depend on the audio, so
        // they are computed while the current sample's input arctangent is still running.
        SampleFront f = front (0);

        if (samplesR == nullptr)
        {
            for (int i = 0; i < n; ++i)
            {
                const float x = saturatedInput (outL, f.feedback, f.inL);
                const SampleFront next = i + 1 < n ? front (i + 1) : f;

                outR = finishLeft (i, x, f);
                raisePeak (outPeakR, outR);
                f = next;
            }
        }
        else
        {
            // The right chain of a sample needs only that sample's left output, so it runs one
            // sample behind, side by side with the next left loop.
            SampleFront pending = f;
            const float x0 = saturatedInput (outL, f.feedback, f.inL);
            if (n > 1)
                f = front (1);
            float pendingSource = finishLeft (0, x0, pending);

            for (int i = 1; i < n; ++i)
            {
                float x = saturatedInput (outL, f.feedback, f.inL);
                float xr = saturatedInput (pendingSource, pending.feedback, pending.inR);
                const SampleFront next = i + 1 < n ? front (i + 1) : f;

                left.io[0] = x;
                right.io[0] = xr;
                for (int k = 0; k < 8; ++k)
                {
                    left.io[k + 1] = x = allpass (x, left.w1[k], left.w2[k], f.a1, f.a2);
                    right.io[k + 1] = xr = allpass (xr, right.w1[k], right.w2[k], pending.a1, pending.a2);
                }

                const float out = mix (left, f.inL, f.gainOut);
                const float outRight = mix (right, pending.inR, pending.gainOut);

                raisePeak (outPeakL, out);
                outL = clampOutput (out);
                samplesL[i] = outL;
                finishRight (i - 1, outRight);

                pending = f;
                pendingSource = out;
                f = next;
            }

            float xr = saturatedInput (pendingSource, pending.feedback, pending.inR);
            right.io[0] = xr;
            for (int k = 0; k < 8; ++k)
                right.io[k + 1] = xr = allpass (xr, right.w1[k], right.w2[k], pending.a1, pending.a2);
            finishRight (n - 1, mix (right, pending.inR, pending.gainOut));
        }

        left.store (allpassL, true);
        right.store (allpassR, samplesR != nullptr);

        inputGain = gainIn;
        outputGain = gainOut;
        peaks.inputPeak[0] = inPeakL;
        peaks.inputPeak[1] = inPeakR;
        peaks.outputPeak[0] = outPeakL;
        peaks.outputPeak[1] = outPeakR;
        lfoPhase = phase;
        lfoPhaseIncrement = increment;
        lfoValueL = lfoValueR = v;
        lastOutL = outL;
        lastOutR = outR;
    }

    // Block end.
    peaks.decay();

    for (int k : { lfoSpeedIndex, lfoDepthIndex, feedbackIndex, inGainIndex, outGainIndex })
        smoothedValues[k] = value (k);

    meters.store (peaks);
}
