#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace velmora
{
    using ValueToText = std::function<juce::String (float)>;
    using TextToValue = std::function<float (const juce::String&)>;

    /** A parameter range: linear and continuous ranges are built from their two ends alone
        (interval 0, skew 1, no symmetric skew); every other one from all four values.
    */
    juce::NormalisableRange<float> makeRange (float start, float end, float interval, float skew);

    /** Creates one managed parameter (ID and name the same text) and returns the object
        whose get() is the plain value the audio path reads.
    */
    juce::AudioParameterFloat* addParameter (juce::AudioProcessorValueTreeState& state,
                                             const juce::String& id,
                                             const juce::String& label,
                                             juce::NormalisableRange<float> range,
                                             float defaultValue,
                                             ValueToText valueToText,
                                             TextToValue textToValue);
}
