/*
 * Converts between parameter values and display text. Numbers are formatted with a fixed count of
 * decimals, rounding half up on the magnitude. Text is read only when it begins with a number, and
 * runaway exponents are capped before JUCE parses them.
 */
#include "common/NumericText.h"

#include <cmath>

namespace velmora
{
    juce::String fixedText (double value, int decimals)
    {
        jassert (decimals >= 1 && decimals <= 6);

        if (! std::isfinite (value) || std::abs (value) >= 1.0e20)
            return juce::String (value, decimals);

        // Rounding is half up on the magnitude. For example, 0.25 at one decimal gives 2.5 + 0.5 =
        // 3, which is padded to "03" and split into "0.3". Likewise, 7.25 at two decimals gives
        // 725 and then "7.25".
        const auto digits = (juce::int64) (std::pow (10.0, (double) decimals) * std::abs (value) + 0.5);

        auto text = juce::String (digits).paddedLeft ('0', decimals + 1);
        text = text.dropLastCharacters (decimals) + "." + text.getLastCharacters (decimals);

        return value < 0.0 ? "-" + text : text;
    }

    bool capLongExponents (std::string& bytes)
    {
        bool capped = false;

        for (size_t i = 0; i < bytes.size(); ++i)
        {
            if (bytes[i] != 'e' && bytes[i] != 'E')
                continue;

            // The 'e' need not belong to a number. In "hello" no digit follows it, so the digit
            // run is empty and nothing changes.
            auto start = i + 1;

            if (start < bytes.size() && (bytes[start] == '+' || bytes[start] == '-'))
                ++start;

            auto end = start;

            while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9')
                ++end;

            auto firstSignificant = start;

            while (firstSignificant < end && bytes[firstSignificant] == '0')
                ++firstSignificant;

            // Leading zeros do not count. "1e-0001234567" has 7 significant digits and becomes
            // "1e-99999", while "1e000005" has one and is kept; the whole digit run, zeros
            // included, is what gets replaced.
            if (end - firstSignificant > 5)
            {
                bytes.replace (start, end - start, "99999");
                capped = true;
            }
        }

        return capped;
    }

    double leadingNumber (const juce::String& text)
    {
        // The framework's reader keeps a decimal exponent in an int and overflows on one with
        // many digits; more than 5 significant digits means 0 or infinity anyway.
        std::string bytes (text.toRawUTF8());

        return capLongExponents (bytes) ? juce::String::fromUTF8 (bytes.data(), (int) bytes.size()).getDoubleValue()
                                        : text.getDoubleValue();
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
        // Whitespace and one sign are skipped, so " -.5" counts because a point followed by a
        // digit qualifies. "nan", "inf" and a lone "-" all give 0.
        p.incrementToEndOfWhitespace();

        if (*p == '+' || *p == '-')
            ++p;

        const bool beginsWithNumber = juce::CharacterFunctions::isDigit (*p)
                                       || (*p == '.' && juce::CharacterFunctions::isDigit (p[1]));

        return beginsWithNumber ? (float) leadingNumber (text) : 0.0f;
    }

    juce::String twoDecimalValueToText (float value)
    {
        return fixedText ((double) value, 2);
    }
}
