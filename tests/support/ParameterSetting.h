#pragma once

// A processor's parameters set as a host sets them: a normalised value, with notification; a
// plain value goes through the parameter's own range first. Parameters are found by host
// index or by ID.

#include "common/ProcessorBase.h"

namespace velmora::test
{
    inline juce::RangedAudioParameter& parameterOf (ProcessorBase& processor, int index)
    {
        return *dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
    }

    inline juce::RangedAudioParameter& parameterOf (ProcessorBase& processor, const juce::String& id)
    {
        return *processor.parameters.getParameter (id);
    }

    template <typename IndexOrId>
    void setNormalised (ProcessorBase& processor, IndexOrId parameter, float normalised)
    {
        parameterOf (processor, parameter).setValueNotifyingHost (normalised);
    }

    template <typename IndexOrId>
    void setPlain (ProcessorBase& processor, IndexOrId parameter, float plain)
    {
        auto& p = parameterOf (processor, parameter);
        p.setValueNotifyingHost (p.convertTo0to1 (plain));
    }

    // The plain value the audio path reads.
    inline float plainValue (ProcessorBase& processor, const juce::String& id)
    {
        return processor.parameters.getRawParameterValue (id)->load();
    }
}
