/*
 * Binds references to the processor's private members at construction, so every read or write
 * through the struct acts on that one processor. The processor must outlive the struct.
 */
#pragma once

// The private state of one quorvex processor, under its own names, for tests and benchmarks.

#include "quorvex/QuorvexProcessor.h"

struct QuorvexTestAccess
{
    using Q = QuorvexAudioProcessor;

    // twoPi is bound to the shared OscillatorTables instance, not to a member of the processor.
    explicit QuorvexTestAccess (Q& p)
        : parameterObjects (p.parameterObjects), presetName (p.presetName),
          smoothedValues (p.smoothedValues), smoothingSteps (p.smoothingSteps),
          inputGain (p.inputGain), outputGain (p.outputGain), peaks (p.peaks), meters (p.meters), twoPi (OscillatorTables::get().twoPi), pi (p.pi),
          lfoPhaseIncrement (p.lfoPhaseIncrement), lfoPhase (p.lfoPhase), lfoTableSize (p.lfoTableSize),
          lfoValueL (p.lfoValueL), lfoValueR (p.lfoValueR), lfoRampR (p.lfoRampR), lfoRampL (p.lfoRampL),
          lfoTable (p.lfoTable), sineTable (p.sineTable), triangleTable (p.triangleTable),
          lastOutL (p.lastOutL), lastOutR (p.lastOutR), allpassL (p.allpassL), allpassR (p.allpassR)
    {}

    std::array<juce::AudioParameterFloat*, Q::numParameters>& parameterObjects;
    juce::String& presetName;
    float (&smoothedValues)[Q::numParameters];
    float (&smoothingSteps)[Q::numParameters];
    float& inputGain;
    float& outputGain;
    velmora::PeakLevels& peaks;
    velmora::PeakMeters& meters;
    const float& twoPi;
    const float& pi;
    float& lfoPhaseIncrement;
    float& lfoPhase;
    const int& lfoTableSize;
    float& lfoValueL;
    float& lfoValueR;
    float& lfoRampR;
    float& lfoRampL;
    // This is a reference to the pointer itself, so it follows whichever table the processor
    // selects later.
    const float*& lfoTable;
    // These are copies of the table pointers taken at construction, so they do not follow later
    // changes to the processor's members.
    const float* const sineTable;
    const float* const triangleTable;
    float& lastOutL;
    float& lastOutR;
    Q::AllpassSection (&allpassL)[8];
    Q::AllpassSection (&allpassR)[8];
};
