#pragma once

// The private state of one zandrel processor, under its own names, for tests.

#include "zandrel/ZandrelProcessor.h"

struct ZandrelTestAccess
{
    using Z = ZandrelAudioProcessor;

    explicit ZandrelTestAccess (Z& p)
        : parameterObjects (p.parameterObjects), presetName (p.presetName),
          inputGainDb (p.inputGainDb), outputGainDb (p.outputGainDb), peaks (p.peaks), meters (p.meters)
    {}

    std::array<juce::AudioParameterFloat*, Z::numParameters>& parameterObjects;
    juce::String& presetName;
    float& inputGainDb;
    float& outputGainDb;
    velmora::PeakLevels& peaks;
    velmora::PeakMeters& meters;
};
