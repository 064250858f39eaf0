// The phase shifter's audio path. Per sample, in this order:
//
//  1. Gains: input and output gain from their gliding dB values.
//  2. Inputs: each channel times the input gain (mono: the right input is the left one);
//     the input meters rise.
//  3. Oscillator: its speed (the tempo speed while tempolock, read now, is on), the table
//     value at the phase times the depth; then the phase advances and wraps once.
//  4. The sections' coefficients from the oscillator value.
//  5. Left chain input: atan (previous left output x feedback x 0.005 + left input),
//     plus 0.000001.
//  6. Left chain step: eight sections; the taps after sections 1, 2, 4 and 8 added to the
//     dry input; times output gain and tap normaliser; atan; the left meter rises; clamped to
//     -1.5..1.5 and written.
//  7. Right chain (stereo only): its input fed back from this sample's left output before
//     the clamp, then the same chain step, written; the right meter rises from the written
//     value (mono: from the left output before its clamp).
//  8. The glides advance.
//
// After the last sample, a block whose feedback state is not finite writes its non-finite
// samples as 0 and starts that state again.
//
// Results are bit-exact to that order: single-precision arithmetic, double pow/atan/cos
// rounded back to single. For speed the loop works on local copies of the running state,
// sets up each sample (steps 1 to 4) while the previous sample's chain input arctangent
// runs, shares one set of coefficients between the chains, skips powers whose argument has
// not changed, and runs the right chain one sample behind the left one so that the two
// chains overlap. None of this changes a single result.

#include "quorvex/PhaserEngine.h"

#include "quorvex/LfoShape.h"
#include "quorvex/QuorvexProcessor.h"

#include <cmath>
#include <limits>

using velmora::clampOutput;
using velmora::raisePeak;

// The slots of the parameter values are the processor's parameter indices.
using Q = QuorvexAudioProcessor;
static_assert (Q::outGainIndex + 1 == PhaserEngine::numParameters && Q::numParameters == PhaserEngine::numParameters);

namespace
{
    using Section = PhaserEngine::AllpassSection;

    struct Coefficients
    {
        float a1, a2;
    };

    // The all-pass coefficients for oscillator value v at the block's frequency and bandwidth.
    Coefficients sweptCoefficients (float v, float frequency, float bandwidth, float pi, double sampleRate) noexcept
    {
        const float fc = (float) std::pow (4.0, (double) v) * frequency;
        const float r = (float) std::pow (2.718281828459045, ((double) (fc * bandwidth) * ((double) pi * -1.0)) / sampleRate);
        const float c = (float) std::cos ((double) (float) (((double) pi + (double) pi) * (double) fc / sampleRate));
        return { (float) ((double) c * ((double) r * -2.0)), r * r };
    }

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

    // lfodepth is a percentage of the table's swing.
    constexpr float depthScale = 0.01f;

    // The feedback amount 0..100 scales the previous output by 0 to 0.5.
    constexpr float feedbackScale = 0.005f;

    // Added to every chain input after the saturation: it keeps the chains clear of subnormals.
    constexpr float chainInputOffset = 0.000001f;

    // A chain's input: the fed-back output and the dry input, saturated.
    inline float saturatedInput (float lastOut, float feedback, float in) noexcept
    {
        return (float) std::atan ((double) ((lastOut * feedback * feedbackScale) + in)) + chainInputOffset;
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

    // The tap gains of the block and their normaliser.
    struct Taps
    {
        float t360, t720, t1080, t1440, g;
    };

    // What one sample's chains take from the gains, the oscillator and the glides.
    struct SampleSetup
    {
        float inL, inR, a1, a2, gainOut, feedback;
    };

    // A chain's running values held in locals while a block runs; the last sample's section
    // inputs and outputs are kept so that the sections can be written back exactly.
    struct Chain
    {
        explicit Chain (const Section (&sections)[8]) noexcept
        {
            for (int k = 0; k < 8; ++k)
            {
                w1[k] = sections[k].w1;
                w2[k] = sections[k].w2;
            }
        }

        void storeInto (Section (&sections)[8]) const noexcept
        {
            for (int k = 0; k < 8; ++k)
                sections[k] = { w1[k], w1[k], w2[k], io[k], io[k + 1] };
        }

        struct Output
        {
            float saturated, clamped;
        };

        // The chain step, in two parts so that two chains can overlap: the eight sections
        // from the chain input x, then the taps added to the dry input, output gain and
        // normaliser, atan, and the clamp.
        void runSections (float x, const SampleSetup& s) noexcept
        {
            io[0] = x;
            for (int k = 0; k < 8; ++k)
                io[k + 1] = x = allpass (x, w1[k], w2[k], s.a1, s.a2);
        }

        Output output (float dry, const SampleSetup& s, const Taps& taps) const noexcept
        {
            float m = ((((io[1] * taps.t360) + dry) + (taps.t720 * io[2])) + (io[4] * taps.t1080)) + (io[8] * taps.t1440);
            m = m * s.gainOut * taps.g;
            const float out = (float) std::atan ((double) m);
            return { out, clampOutput (out) };
        }

        float w1[8], w2[8];
        float io[9];    // io[k] is the input of section k, io[k + 1] its output
    };
}

PhaserEngine::PhaserEngine()
    : pi ((float) (std::atan (1.0) * 4.0)),
      sineTable (OscillatorTables::get().sine()),
      triangleTable (OscillatorTables::get().triangle()),
      lfoTable (sineTable)
{
    // Every slot, the gains included: the first block glides from here.
    for (auto& value : smoothedValues)
        value = 0.01f;
}

void PhaserEngine::clearSections() noexcept
{
    for (auto& section : allpassL)  section = {};
    for (auto& section : allpassR)  section = {};
}

void PhaserEngine::startBlock (const ParameterValues& values, int numSamples, juce::AudioPlayHead* playHead)
{
    for (int k : { Q::out360Index, Q::out720Index, Q::out1080Index, Q::out1440Index })
        smoothedValues[k] = values[(size_t) k];

    if (numSamples > 0)
    {
        const float reciprocal = 1.0f / (float) numSamples;
        for (int k : { Q::lfoDepthIndex, Q::lfoSpeedIndex, Q::feedbackIndex, Q::inGainIndex, Q::outGainIndex })
            smoothingSteps[k] = (values[(size_t) k] - smoothedValues[k]) * reciprocal;
    }

    // The tempo speed. Without a play head, a position or a valid tempo it is the value of
    // lfospeed; a lock switched on within a block that started unlocked uses that value too.
    const float lfoSpeed = values[Q::lfoSpeedIndex];
    beatSpeed = lfoSpeed;

    if (values[Q::tempoLockIndex] >= 0.5f)
    {
        float s = lfoSpeed;
        if (playHead != nullptr)
            if (auto position = playHead->getPosition())
                if (auto bpm = position->getBpm())
                    s = (float) (*bpm * (double) 0.016666666f);

        beatSpeed = 0.001f > s ? 0.001f : s;
    }

    // "rand" keeps the table in use.
    const float shape = values[Q::lfoShapeIndex];
    if (shape < quorvex::LfoShape::sineBelow)
        lfoTable = sineTable;
    else if (shape < quorvex::LfoShape::triangleBelow)
        lfoTable = triangleTable;

    frequency = values[Q::frequencyIndex];
    bandwidth = values[Q::bandwidthIndex];
}

void PhaserEngine::process (float* samplesL, float* samplesR, int n,
                            const juce::AudioParameterFloat& tempoLock, double sampleRate) noexcept
{
    if (n <= 0)
        return;

    // Locals throughout: a write through a sample pointer could otherwise force every member
    // to be read again.
    const float* const table = lfoTable;
    const float tableSize = (float) lfoTableSize;
    const float piValue = pi, centre = frequency, width = bandwidth, tempoSpeed = beatSpeed;

    const float tap360 = smoothedValues[Q::out360Index];
    const float tap720 = smoothedValues[Q::out720Index];
    const float tap1080 = smoothedValues[Q::out1080Index];
    const float tap1440 = smoothedValues[Q::out1440Index];
    const Taps taps { tap360, tap720, tap1080, tap1440, 1.0f / ((((tap720 + tap360) + tap1080) + tap1440) + 1.0f) };

    float speed = smoothedValues[Q::lfoSpeedIndex];
    float depth = smoothedValues[Q::lfoDepthIndex];
    float feedback = smoothedValues[Q::feedbackIndex];
    float inDb = smoothedValues[Q::inGainIndex];
    float outDb = smoothedValues[Q::outGainIndex];
    const float speedStep = smoothingSteps[Q::lfoSpeedIndex];
    const float depthStep = smoothingSteps[Q::lfoDepthIndex];
    const float feedbackStep = smoothingSteps[Q::feedbackIndex];
    const float inDbStep = smoothingSteps[Q::inGainIndex];
    const float outDbStep = smoothingSteps[Q::outGainIndex];

    auto levels = peaks;
    auto gainIn = inputGain, gainOut = outputGain;
    float phase = lfoPhase, increment = lfoPhaseIncrement, v = lfoValueL;
    float outL = lastOutL, outR = lastOutR;

    constexpr float notComputed = std::numeric_limits<float>::quiet_NaN();
    float coefficientsFor = notComputed;
    Coefficients coefficients {};

    Chain left (allpassL), right (allpassR);

    // Steps 1 to 4 and 8 of sample i: nothing in them depends on the audio of the chains.
    auto setUp = [&] (int i) noexcept
    {
        const float gIn = gainIn (inDb);

        SampleSetup s;
        s.gainOut = gainOut (outDb);
        s.feedback = feedback;
        s.inL = samplesL[i] * gIn;
        raisePeak (levels.inputPeak[0], s.inL);
        s.inR = samplesR != nullptr ? samplesR[i] * gIn : s.inL;
        raisePeak (levels.inputPeak[1], s.inR);

        const float hz = tempoLock.get() >= 0.5f ? tempoSpeed : speed;
        increment = tableSize * (float) ((double) hz / sampleRate);

        v = table[(int) phase] * depth * depthScale;

        phase = phase + increment;
        if (phase >= tableSize)
            phase = phase - tableSize;
        phase = boundPhase (phase, tableSize);

        // Both chains read the same oscillator value, so they share one set.
        if (! (v == coefficientsFor))
        {
            coefficientsFor = v;
            coefficients = sweptCoefficients (v, centre, width, piValue, sampleRate);
        }

        s.a1 = coefficients.a1;
        s.a2 = coefficients.a2;

        depth += depthStep;
        speed += speedStep;
        feedback += feedbackStep;
        inDb += inDbStep;
        outDb += outDbStep;
        return s;
    };

    // The rest of step 6 once the left sections of sample i have run; returns the output
    // before the clamp.
    auto writeLeft = [&] (int i, const SampleSetup& s) noexcept
    {
        const auto out = left.output (s.inL, s, taps);
        raisePeak (levels.outputPeak[0], out.saturated);
        outL = out.clamped;
        samplesL[i] = outL;
        return out.saturated;
    };

    // The rest of step 7 once the right sections of sample i have run.
    auto writeRight = [&] (int i, const SampleSetup& s) noexcept
    {
        outR = right.output (s.inR, s, taps).clamped;
        samplesR[i] = outR;
        raisePeak (levels.outputPeak[1], outR);
    };

    SampleSetup s = setUp (0);

    if (samplesR == nullptr)
    {
        for (int i = 0; i < n; ++i)
        {
            left.runSections (saturatedInput (outL, s.feedback, s.inL), s);
            const SampleSetup next = i + 1 < n ? setUp (i + 1) : s;

            // Mono: the right meter and lastOutR repeat the left output before its clamp.
            outR = writeLeft (i, s);
            raisePeak (levels.outputPeak[1], outR);
            s = next;
        }
    }
    else
    {
        // The right chain of a sample needs only that sample's left output, so it runs one
        // sample behind, side by side with the next sample's left chain.
        SampleSetup pending = s;
        const float x = saturatedInput (outL, s.feedback, s.inL);
        if (n > 1)
            s = setUp (1);
        left.runSections (x, pending);
        float source = writeLeft (0, pending);

        for (int i = 1; i < n; ++i)
        {
            const float xl = saturatedInput (outL, s.feedback, s.inL);
            const float xr = saturatedInput (source, pending.feedback, pending.inR);
            const SampleSetup next = i + 1 < n ? setUp (i + 1) : s;

            left.runSections (xl, s);
            right.runSections (xr, pending);
            source = writeLeft (i, s);
            writeRight (i - 1, pending);

            pending = s;
            s = next;
        }

        right.runSections (saturatedInput (source, pending.feedback, pending.inR), pending);
        writeRight (n - 1, pending);
        right.storeInto (allpassR);
    }

    left.storeInto (allpassL);

    // The glides need no write-back: endBlock sets them.
    inputGain = gainIn;
    outputGain = gainOut;
    peaks = levels;
    lfoPhase = phase;
    lfoPhaseIncrement = increment;
    lfoValueL = v;
    lastOutL = outL;
    lastOutR = outR;

    // A sample can only come out non-finite through a value in a chain that is not finite (from
    // a NaN input, say), and such a value stays in the chain's sections or feedback source to
    // the block's end. So only a block whose feedback state ends non-finite needs its samples
    // looked at: those leave as 0, and the state starts again as a fresh instance's.
    if (! feedbackIsFinite())
        discardNonFinite (samplesL, samplesR, n);
}

void PhaserEngine::discardNonFinite (float* samplesL, float* samplesR, int n) noexcept
{
    velmora::zeroNonFinite (samplesL, n);
    if (samplesR != nullptr)
        velmora::zeroNonFinite (samplesR, n);

    clearSections();
    lastOutL = lastOutR = 0.0f;
}

bool PhaserEngine::feedbackIsFinite() const noexcept
{
    if (! (std::isfinite (lastOutL) && std::isfinite (lastOutR)))
        return false;

    for (const auto* chain : { allpassL, allpassR })
        for (int k = 0; k < 8; ++k)
            for (float value : { chain[k].w, chain[k].w1, chain[k].w2, chain[k].x, chain[k].y })
                if (! std::isfinite (value))
                    return false;

    return true;
}

void PhaserEngine::endBlock (const ParameterValues& valuesNow) noexcept
{
    peaks.decay();

    for (int k : { Q::lfoSpeedIndex, Q::lfoDepthIndex, Q::feedbackIndex, Q::inGainIndex, Q::outGainIndex })
        smoothedValues[k] = valuesNow[(size_t) k];
}
