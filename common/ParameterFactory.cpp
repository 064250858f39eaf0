/*
 * Builds managed float parameters for an AudioProcessorValueTreeState. makeRange picks either the
 * two-end or the full NormalisableRange constructor. addParameter wraps the two text functions
 * into the parameter's attributes, and the state then takes ownership of the parameter.
 */
#include "common/ParameterFactory.h"

namespace velmora
{
    juce::NormalisableRange<float> makeRange (float start, float end, float interval, float skew)
    {
        if (interval == 0.0f && skew == 1.0f)
            return { start, end };

        // The final false turns symmetric skew off.
        return { start, end, interval, skew, false };
    }

    juce::AudioParameterFloat* addParameter (juce::AudioProcessorValueTreeState& state,
                                             const juce::String& id,
                                             const juce::String& label,
                                             juce::NormalisableRange<float> range,
                                             float defaultValue,
                                             ValueToText valueToText,
                                             TextToValue textToValue)
    {
        using Parameter = juce::AudioProcessorValueTreeState::Parameter;

        // JUCE's value-to-string function also receives a maximum length, which the wrapper drops.
        // withMeta (false) marks the parameter as not a meta-parameter.
        auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                              .withLabel (label)
                              .withStringFromValueFunction ([fn = std::move (valueToText)] (float v, int) { return fn (v); })
                              .withValueFromStringFunction (std::move (textToValue))
                              .withMeta (false);

        auto* parameter = state.createAndAddParameter (std::make_unique<Parameter> (juce::ParameterID { id },
                                                                                     id,
                                                                                     range,
                                                                                     defaultValue,
                                                                                     std::move (attributes)));
        // The object was created as a Parameter, so the downcast from the state's return type
        // holds. On return it converts to AudioParameterFloat*.
        return static_cast<Parameter*> (parameter);
    }
}
