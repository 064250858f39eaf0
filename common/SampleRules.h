#pragma once

#include <cmath>
#include <limits>

// Per-sample rules both audio paths share. Inline: they run once or more per sample.
namespace velmora
{
    /** 10 to the power (dB x 0.05): the product in single precision, the power in double,
        rounded to single.
    */
    inline float decibelsToGain (float decibels) noexcept
    {
        return (float) std::pow (10.0, (double) (decibels * 0.05f));
    }

    /** decibelsToGain that computes the power only when the dB value changes; the same value
        always gives the same gain, so results are unchanged.
    */
    struct CachedGain
    {
        float decibels = 0.0f;
        float gain = 1.0f;

        float operator() (float newDecibels) noexcept
        {
            if (newDecibels != decibels)
            {
                decibels = newDecibels;
                gain = decibelsToGain (newDecibels);
            }

            return gain;
        }
    };

    /** Raises a peak level to the magnitude of a sample; a NaN sample fails both comparisons. */
    inline void raisePeak (float& peak, float value) noexcept
    {
        if (value > peak)  peak = value;
        if (-value > peak) peak = -value;
    }

    /** The magnitude a clamped output never exceeds. */
    constexpr float outputLimit = 1.5f;

    /** Holds an output within -outputLimit and outputLimit; a NaN passes unchanged. */
    inline float clampOutput (float value) noexcept
    {
        if (value > outputLimit)  return outputLimit;
        if (value < -outputLimit) return -outputLimit;
        return value;
    }

    /** No sample that is not finite leaves a plug-in: it is written as 0 (a host's mix bus
        would carry it on to every track). Finite samples pass unchanged.
    */
    inline float finiteOrZero (float value) noexcept
    {
        return std::abs (value) <= std::numeric_limits<float>::max() ? value : 0.0f;
    }

    inline void zeroNonFinite (float* samples, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
            samples[i] = finiteOrZero (samples[i]);
    }
}
