#pragma once

// Floats compared by their bits: bit-exact tests must tell -0 from +0 and see a NaN, where ==
// would not.

#include <cstdint>
#include <cstring>
#include <vector>

namespace velmora::test
{
    inline std::uint32_t bitsOf (float f)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &f, sizeof (bits));
        return bits;
    }

    inline std::vector<std::uint32_t> bitsOf (const std::vector<float>& samples)
    {
        std::vector<std::uint32_t> bits;

        for (auto s : samples)
            bits.push_back (bitsOf (s));

        return bits;
    }
}
