#include "NumericText.h"

#include <cmath>

namespace velmora
{
    juce::String fixedText (double value, int decimals)
    {
        jassert (decimals >= 1 && decimals <= 6);

        if (! std::isfinite (value) || std::abs (value) >= 1.0e20)
            return juce::String (value, decimals);

        const auto digits = (juce::int64) (std::pow (10.0, (double) decimals) * std::abs (value) + 0.5);

        auto text = juce::String (digits).paddedLeft ('0', decimals + 1);
        text = text.dropLastCharacters (decimals) + "." + text.getLastCharacters (decimals);

        return value < 0.0 ? "-" + text : text;
    }

    juce::String numericValueToText (float value)
    {
        return fixedText ((double) value, 1);
    }

    float numericTextToValue (const juce::String& text)
    {
        // Only a text that begins with a number counts: JUCE 7 also reads "nan" and "inf",
        // which must not reach a parameter.
        auto p = text.getCharPointer();
        p.incrementToEndOfWhitespace();

        if (*p == '+' || *p == '-')
            ++p;

        const bool beginsWithNumber = juce::CharacterFunctions::isDigit (*p)
                                       || (*p == '.' && juce::CharacterFunctions::isDigit (p[1]));

        return beginsWithNumber ? (float) text.getDoubleValue() : 0.0f;
    }

    juce::String twoDecimalValueToText (float value)
    {
        return fixedText ((double) value, 2);
    }
}
