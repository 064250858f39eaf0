/*
 * Model::process works a block in place. At block start it sets the four tap weights outright,
 * derives per-sample ramp steps for speed, depth, feedback and both gains, fixes the tempo speed
 * and picks the table. Each sample reads the table for a modulation value, advances the phase and
 * turns the value into coefficients; it then runs eight cascaded sections fed back from the
 * previous output, mixes taps with the dry input and saturates with atan. At block end peaks decay
 * and ramped values snap to their targets. Smoothed values, phase, section memory, last outputs
 * and peaks persist across blocks, and prepare clears only the sections.
 */
#pragma once

// A plain, literal model of the quorvex audio path, for tests only. It follows the per-sample
// order of operations one step at a time, with no caching, reordering or interleaving, so that
// the optimised processor can be compared with it bit for bit. It builds its own oscillator
// tables and shares no code with the plug-in.

#include <cmath>
#include <optional>
#include <vector>

namespace quorvexref
{

// Plain parameter values in their own units.
struct Params
{
    float lfospeed = 1.0f, frequency = 500.0f, lfodepth = 50.0f, feedback = 50.0f, lfoshape = 0.0f;
    float bandwidth = 1.0f, tempolock = 0.0f;
    float out360 = 1.0f, out720 = 0.0f, out1080 = 0.0f, out1440 = 0.0f;
    float ingain = 0.0f, outgain = 0.0f;
};

// What the host tells about its tempo at block start.
struct Tempo
{
    // The host's bpm is used only when all three are present; otherwise a tempo lock falls back to
    // lfospeed.
    bool hasPlayHead = false;
    bool hasPosition = false;
    std::optional<double> bpm;
};

// Memory of one section: w1 and w2 are the two previous intermediate values that section reads; x,
// w and y only record the latest input, intermediate and output.
struct Section
{
    float w = 0, w1 = 0, w2 = 0, x = 0, y = 0;
};

class Model
{
public:
    // 2^20 entries per cycle; the phase counts in table entries, from 0 up to but not including
    // this.
    static constexpr int tableSize = 1048576;

    Model()
    {
        // Every smoothed value starts at 0.01, so the first block ramps from there: lfodepth 50
        // over 100 samples gives a step of (50 - 0.01) / 100 = 0.4999.
        for (auto& v : smoothed)
            v = 0.01f;

        table = tables().sine.data();
    }

    // Clears the section memories only; phase, last outputs, peaks and smoothed values keep
    // whatever earlier blocks left.
    void prepare()
    {
        for (auto& s : left)  s = {};
        for (auto& s : right) s = {};
    }

    bool usesTriangle() const { return table == tables().triangle.data(); }

    // Processes one block in place. `right` is null for a mono buffer.
    void process (float* leftSamples, float* rightSamples, int n, const Params& p, double fs, const Tempo& tempo)
    {
        const bool stereo = rightSamples != nullptr;

        // Block start.
        float reciprocal = 0.0f;
        // An empty block would divide by zero; with n of 0 the steps keep their old values, which
        // the skipped loop never uses.
        if (n > 0)
            reciprocal = 1.0f / (float) n;

        // Tap weights jump straight to their targets and are not ramped.
        smoothed[7]  = p.out360;
        smoothed[8]  = p.out720;
        smoothed[9]  = p.out1080;
        smoothed[10] = p.out1440;

        if (n > 0)
        {
            steps[2]  = (p.lfodepth - smoothed[2]) * reciprocal;
            steps[0]  = (p.lfospeed - smoothed[0]) * reciprocal;
            steps[3]  = (p.feedback - smoothed[3]) * reciprocal;
            steps[12] = (p.ingain - smoothed[12]) * reciprocal;
            steps[13] = (p.outgain - smoothed[13]) * reciprocal;
        }

        // Tempo speed; also what a lock switched on within the block uses.
        float beatSpeed = p.lfospeed;
        // 0.016666666f is 1/60 and turns beats per minute into cycles per second, so 128 bpm gives
        // about 2.133; any result below 0.001, including an lfospeed fallback, is raised to 0.001.
        if (p.tempolock >= 0.5f)
        {
            float s = p.lfospeed;
            if (tempo.hasPlayHead && tempo.hasPosition && tempo.bpm.has_value())
                s = (float) (*tempo.bpm * (double) 0.016666666f);
            if (0.001f > s)
                beatSpeed = 0.001f;
            else
                beatSpeed = s;
        }

        // Below 0.6666667 selects the sine and below 1.3333334 the triangle; larger values leave
        // the table as the last block set it, which starts as the sine.
        if (p.lfoshape < 0.6666667f)
            table = tables().sine.data();
        else if (p.lfoshape < 1.3333334f)
            table = tables().triangle.data();

        const float F = p.frequency;
        const float B = p.bandwidth;

        for (int i = 0; i < n; ++i)
        {
            // 1. gains
            inputGain = (float) std::pow (10.0, (double) (smoothed[12] * 0.05f));
            outputGain = (float) std::pow (10.0, (double) (smoothed[13] * 0.05f));

            // 2. tap normaliser
            const float tap360 = smoothed[7], tap720 = smoothed[8], tap1080 = smoothed[9], tap1440 = smoothed[10];
            // The dry input counts as the 1 in the sum, so with only the 360 tap on, g = 1 / 2.
            const float g = 1.0f / ((((tap720 + tap360) + tap1080) + tap1440) + 1.0f);

            // 3. input
            const float inL = leftSamples[i] * inputGain;
            // Two comparisons keep the largest magnitude seen, which the block end then decays.
            if (inL > inputPeak[0])  inputPeak[0] = inL;
            if (-inL > inputPeak[0]) inputPeak[0] = -inL;

            float inR;
            // A mono buffer feeds its left input to the right-hand meter too.
            if (stereo)
                inR = rightSamples[i] * inputGain;
            else
                inR = inL;
            if (inR > inputPeak[1])  inputPeak[1] = inR;
            if (-inR > inputPeak[1]) inputPeak[1] = -inR;

            // 4. oscillator speed
            float speed = smoothed[0];
            // Under tempo lock the speed is the block's fixed beatSpeed rather than the ramped
            // value.
            if (p.tempolock >= 0.5f)
                speed = beatSpeed;
            const float c = (float) ((double) speed / fs);
            // Increment in table entries per sample: 1 cycle per second at fs 48000 gives 1048576
            // / 48000, about 21.85.
            phaseIncrement = (float) tableSize * c;

            // 5. oscillator value
            const float v = table[(int) phase] * smoothed[2] * 0.01f;
            lfoValueL = v;
            lfoValueR = v;

            // 6. phase advance, then the bounded rule for speeds the single reduction can't hold
            phase = phase + phaseIncrement;
            // One subtraction covers any increment smaller than the table.
            if (phase >= (float) tableSize)
                phase = phase - (float) tableSize;
            // Anything still out of range (an increment of a table or more, or a negative or NaN
            // phase) goes through fmod, and a negative or NaN remainder resets the phase to 0.
            if (! (phase >= 0.0f && phase < (float) tableSize))
            {
                phase = std::fmod (phase, (float) tableSize);
                if (! (phase >= 0.0f))
                    phase = 0.0f;
            }

            // 7. left coefficients
            float a1L, a2L;
            coefficients (lfoValueL, F, B, fs, a1L, a2L);

            // 8. left chain input
            float x = (float) std::atan ((double) ((lastOutL * smoothed[3] * 0.005f) + inL)) + 0.000001f;

            // 9. left chain
            float t[8];
            // The chain input x is the atan of the previous left output times feedback * 0.005
            // (0.25 at feedback 50) plus the input, offset by 0.000001; each section feeds the
            // next, and t keeps every stage's output for the taps.
            for (int k = 0; k < 8; ++k)
            {
                x = section (left[k], x, a1L, a2L);
                t[k] = x;
            }

            // 10. left mix
            float m = ((((t[0] * tap360) + inL) + (tap720 * t[1])) + (t[3] * tap1080)) + (t[7] * tap1440);
            m = m * outputGain * g;
            // atan bounds the output to about ±1.5708, so the ±1.5 clamp below trims only the top
            // of that range.
            const float outL = (float) std::atan ((double) m);

            // 11. left output
            lastOutL = outL;
            lastOutR = outL;
            // The peak is taken before the clamp, so it can read up to about 1.5708.
            if (outL > outputPeak[0])  outputPeak[0] = outL;
            if (-outL > outputPeak[0]) outputPeak[0] = -outL;
            if (lastOutL > 1.5f)
                lastOutL = 1.5f;
            else if (lastOutL < -1.5f)
                lastOutL = -1.5f;
            leftSamples[i] = lastOutL;

            // 12. right channel
            if (stereo)
            {
                float a1R, a2R;
                // Same coefficients as the left, since lfoValueR equals lfoValueL.
                coefficients (lfoValueR, F, B, fs, a1R, a2R);

                float xr = (float) std::atan ((double) ((lastOutR * smoothed[3] * 0.005f) + inR)) + 0.000001f;
                float tr[8];
                for (int k = 0; k < 8; ++k)
                {
                    xr = section (right[k], xr, a1R, a2R);
                    tr[k] = xr;
                }

                float mr = ((((tr[0] * tap360) + inR) + (tap720 * tr[1])) + (tr[3] * tap1080)) + (tr[7] * tap1440);
                mr = mr * outputGain * g;
                lastOutR = (float) std::atan ((double) mr);
                if (lastOutR > 1.5f)
                    lastOutR = 1.5f;
                else if (lastOutR < -1.5f)
                    lastOutR = -1.5f;
                rightSamples[i] = lastOutR;
            }

            // 13. right peak
            if (lastOutR > outputPeak[1])  outputPeak[1] = lastOutR;
            if (-lastOutR > outputPeak[1]) outputPeak[1] = -lastOutR;

            // 14. ramps
            smoothed[2]  += steps[2];
            smoothed[0]  += steps[0];
            smoothed[3]  += steps[3];
            smoothed[12] += steps[12];
            smoothed[13] += steps[13];
        }

        // Block end.
        inputPeak[0] = inputPeak[0] * 0.9f;
        inputPeak[1] = inputPeak[1] * 0.9f;
        outputPeak[0] = outputPeak[0] * 0.9f;
        outputPeak[1] = outputPeak[1] * 0.9f;

        // Snaps ramped values to their exact targets, discarding the rounding left by the repeated
        // additions.
        smoothed[0]  = p.lfospeed;
        smoothed[2]  = p.lfodepth;
        smoothed[3]  = p.feedback;
        smoothed[12] = p.ingain;
        smoothed[13] = p.outgain;
    }

    // Indexed slots: 0 speed, 2 depth, 3 feedback, 7 to 10 the taps 360 to 1440, 12 and 13 input
    // and output gain; the other slots are never read.
    float smoothed[14];
    float steps[14] = {};
    float inputGain = 0, outputGain = 0;
    float inputPeak[2] = { 0, 0 }, outputPeak[2] = { 0, 0 };
    float phase = 0, phaseIncrement = 0;
    float lfoValueL = 0, lfoValueR = 0;
    float lastOutL = 0, lastOutR = 0;
    Section left[8], right[8];

private:
    // fc = F * 4^v, so v from -1 to 1 sweeps F/4 to 4F; r = e^(-π fc B / fs), a2 = r² and a1 = -2r
    // cos(2π fc / fs). At fc 500, B 1 and fs 48000, r ≈ 0.968 and a2 ≈ 0.937; the float casts
    // between steps decide the exact bits.
    void coefficients (float v, float F, float B, double fs, float& a1, float& a2) const
    {
        const float fc = (float) std::pow (4.0, (double) v) * F;
        const float r = (float) std::pow (2.718281828459045, ((double) (fc * B) * ((double) pi * -1.0)) / fs);
        a2 = r * r;
        const float c = (float) std::cos ((double) (float) (((double) pi + (double) pi) * (double) fc / fs));
        a1 = (float) ((double) c * ((double) r * -2.0));
    }

    // One second-order step whose numerator coefficients (a2, a1, 1) mirror the denominator's (1,
    // a1, a2), which makes it an all-pass that shifts phase without changing magnitude for stable
    // coefficients.
    static float section (Section& s, float x, float a1, float a2)
    {
        const float p = s.w1 * a1;
        const float q = s.w2 * a2;
        const float w = (x - p) - q;
        const float y = ((w * a2) + p) + s.w2;
        s.x = x;
        s.w = w;
        s.y = y;
        s.w2 = s.w1;
        s.w1 = w;
        return y;
    }

    // One cycle of each shape, built once for all models.
    struct Tables
    {
        std::vector<float> sine, triangle;

        Tables() : sine ((size_t) tableSize), triangle ((size_t) tableSize)
        {
            const float twoPi = (float) (std::atan (1.0) * 8.0);

            for (int i = 0; i < tableSize; ++i)
            {
                // Multiply, then divide, in float and in this order; the table values depend on
                // it.
                float a = (float) i * twoPi;
                a = a / (float) tableSize;
                sine[(size_t) i] = (float) std::sin ((double) a);
            }

            for (int i = 0; i < tableSize; ++i)
            {
                const float t = (float) i / (float) tableSize;
                // Rises from -1 at entry 0 to +1 at the midpoint, then falls back towards -1.
                triangle[(size_t) i] = i < tableSize / 2 ? (float) ((double) t * 4.0 - 1.0)
                                                         : (float) (3.0 - (double) t * 4.0);
            }
        }
    };

    // A function-local static, built on the first call, initialised thread-safely under C++11 and
    // shared by every Model afterwards.
    static const Tables& tables()
    {
        static const Tables t;
        return t;
    }

    const float pi = (float) (std::atan (1.0) * 4.0);
    // Points into the shared tables and owns nothing.
    const float* table = nullptr;
};

} // namespace quorvexref
