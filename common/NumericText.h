#pragma once

#include <juce_core/juce_core.h>

#include <string>

// Number-to-text rules shared by both plug-ins and the look-and-feel.
namespace velmora
{
    /** A number with exactly `decimals` (1 to 6) digits after the point: the digits of
        trunc (|value| * 10^decimals + 0.5) in double precision, at least one digit before
        the point, and a minus sign whenever the value is below zero (so -0.04 gives "-0.0").
        JUCE 7's juce::String (double, n) rounds differently (0.25 -> "0.2"), hence our own.
    */
    juce::String fixedText (double value, int decimals);

    /** The number at the start of the text (0 when there is none), as the framework reads it,
        but safe from its overflow on exponents with many digits.
    */
    double leadingNumber (const juce::String& text);

    /** Caps every decimal exponent with more than 5 significant digits at 99999 (which gives
        the same 0 or infinity); returns whether there was one.
    */
    bool capLongExponents (std::string& bytes);

    /** Display text of the numeric parameters: one decimal, no unit. */
    juce::String numericValueToText (float value);

    /** The leading number of the text (0 when there is none); not clamped. */
    float numericTextToValue (const juce::String& text);

    /** Display text of the parameters without text functions of their own: two decimals. */
    juce::String twoDecimalValueToText (float value);
}
