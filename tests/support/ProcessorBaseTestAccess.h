#pragma once

// The private state both processors keep in their shared base, under its own names, for tests.

#include "common/ProcessorBase.h"

struct ProcessorBaseTestAccess
{
    explicit ProcessorBaseTestAccess (velmora::ProcessorBase& p)
        : parameterObjects (p.parameterObjects), presetName (p.presetName), meters (p.meters)
    {}

    std::vector<juce::AudioParameterFloat*>& parameterObjects;
    juce::String& presetName;
    velmora::PeakMeters& meters;
};
