#include "quorvex/OscillatorTables.h"

#include <cmath>

const OscillatorTables& OscillatorTables::get()
{
    static const OscillatorTables tables;
    return tables;
}

OscillatorTables::OscillatorTables()
    : twoPi ((float) (std::atan (1.0) * 8.0)),
      sineTable (new float[(size_t) lfoTableSize]),
      triangleTable (new float[(size_t) lfoTableSize])
{
    // The angle is rounded to single precision after the product and after the quotient.
    for (int i = 0; i < lfoTableSize; ++i)
    {
        float a = (float) i * twoPi;
        a = a / (float) lfoTableSize;
        sineTable[(size_t) i] = (float) std::sin ((double) a);
    }

    // Rises from -1 to +1 over the first half and falls back over the second; every entry
    // is a multiple of 2 to the power -18, exact in single precision.
    const int half = lfoTableSize / 2;
    for (int i = 0; i < lfoTableSize; ++i)
    {
        const float t = (float) i / (float) lfoTableSize;
        triangleTable[(size_t) i] = i < half ? (float) ((double) t * 4.0 - 1.0)
                                             : (float) (3.0 - (double) t * 4.0);
    }
}
