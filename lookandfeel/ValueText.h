#pragma once

#include <juce_core/juce_core.h>

// The value texts the look-and-feel draws, as pure functions of the control's name and value.
namespace velmora
{
    /** The text of a large knob: chosen by the component name (ignoring case); a knob named
        "pitchslider" shows pitchText unchanged.
    */
    juce::String largeKnobValueText (const juce::String& componentName, double value, const juce::String& pitchText);

    /** The text of the mix and meter knobs: the value truncated toward zero. */
    juce::String wholeValueText (double value);

    /** The value text of a linear slider: two decimals; a slider named "averaging" shows the
        largest power of two not above the value (0 for values at or below 0).
    */
    juce::String linearSliderValueText (const juce::String& componentName, double value);
}
