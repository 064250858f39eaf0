#pragma once

// A deterministic test signal, well inside full scale and different in each channel, for
// audio sent through a plug-in.

#include <cmath>
#include <vector>

namespace velmora::test
{
    inline float testSample (int channel, int index)
    {
        return 0.5f * (float) std::sin (0.01 * (index + 1) * (channel + 1)) + 0.001f * (float) channel;
    }

    inline std::vector<std::vector<float>> testSignal (int numChannels, int numSamples)
    {
        std::vector<std::vector<float>> channels ((size_t) numChannels, std::vector<float> ((size_t) numSamples));

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < numSamples; ++i)
                channels[(size_t) c][(size_t) i] = testSample (c, i);

        return channels;
    }
}
