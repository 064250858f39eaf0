#include "lookandfeel/ValueText.h"

#include "common/NumericText.h"

#include <cmath>

namespace velmora
{
    namespace
    {
        // With no decimal places a number is written in general notation with up to six
        // significant digits (2.5 stays "2.5", 4096 stays "4096"), as juce::String does.
        juce::String generalText (double value)
        {
            return juce::String (value, 0);
        }

        // 2 raised to log2 (value) truncated toward zero, in single precision; 0 for values
        // at or below 0.
        float truncatedPowerOfTwo (float value)
        {
            // The negated test also sends not-a-number to 0, since every comparison with it is
            // false.
            if (! (value > 0.0f))
                return 0.0f;

            // log2 is cut to an integer before it is raised again, so 5.0 gives log2 2.32, then 2,
            // then 4.0.
            return std::pow (2.0f, (float) (int) std::log2 (value));
        }

        juce::String thousandsText (double value, const char* suffix)
        {
            // Below 1000 no suffix is added; 1500 is scaled by the float 0.001 widened to double
            // and written with one decimal followed by the suffix, about "1.5k".
            if (value < 1000.0)
                return fixedText (value, 1);

            return fixedText (value * (double) 0.001f, 1) + suffix;
        }

        // A value from n up to (not including) n + 1 takes the n-th word; the last word
        // takes everything from its threshold up.
        template <size_t numWords>
        juce::String shapeWord (double value, const char* const (&words)[numWords])
        {
            // With five words, 2.7 fails the tests against 1 and 2 and passes the one against 3,
            // giving words[2]; negative values take the first word and not-a-number falls through
            // every test to the last.
            for (size_t i = 0; i + 1 < numWords; ++i)
                if (value < (double) (i + 1))
                    return words[i];

            return words[numWords - 1];
        }
    }

    juce::String largeKnobValueText (const juce::String& name, double v, const juce::String& pitchText)
    {
        const auto is = [&name] (const char* other) { return name.equalsIgnoreCase (other); };

        if (is ("timeslider"))
            return thousandsText (v, "s");

        if (is ("freqslider") || is ("filterhifreqslider") || is ("filterlofreqslider"))
            return thousandsText (v, "k");

        if (is ("ratioslider"))
        {
            // Values below 1 are written as their inverse first, so 0.5 reads about "2.0:1" and 4
            // reads about "1:4.0"; each passes through single precision before formatting.
            if (v < 1.0)
                return fixedText ((double) (float) (1.0 / v), 1) + ":1";

            return "1:" + fixedText ((double) (float) v, 1);
        }

        if (is ("lfoshapeslider"))
        {
            static const char* const words[] = { "ramp", "sine", "tri", "square", "rand" };
            return shapeWord (v, words);
        }

        if (is ("lfoshapeslider3"))
        {
            static const char* const words[] = { "sine", "tri", "rand" };
            return shapeWord (v, words);
        }

        if (is ("lfoshapeslider6"))
        {
            static const char* const words[] = { "sine", "tri", "square", "ramp+", "ramp-", "rand" };
            return shapeWord (v, words);
        }

        // The value goes through single precision before the power of two is taken, so 12 shows as
        // "8".
        if (is ("bandsslider"))
            return generalText ((double) truncatedPowerOfTwo ((float) v));

        if (is ("responseslider") || is ("voicesslider"))
            return generalText (v);

        if (is ("rateslider"))
            return fixedText (v, 2);

        if (is ("pitchslider"))
            return pitchText;

        // Both bounds are excluded: 9.99 gets two decimals, while 10 and -10 get one.
        return fixedText (v, (v > -10.0 && v < 10.0) ? 2 : 1);
    }

    juce::String wholeValueText (double value)
    {
        // The int cast truncates toward zero, so -2.7 shows as "-2".
        return juce::String ((int) value);
    }

    juce::String linearSliderValueText (const juce::String& name, double value)
    {
        // Converted to single precision before the power of two, so for "averaging" 6.0 becomes 4
        // and is written with two decimals.
        auto v = (float) value;

        if (name.equalsIgnoreCase ("averaging"))
            v = truncatedPowerOfTwo (v);

        return fixedText ((double) v, 2);
    }
}
