#pragma once

// The private state of one zandrel processor, under its own names, for tests.

#include "tests/support/ProcessorBaseTestAccess.h"
#include "zandrel/ZandrelProcessor.h"

struct ZandrelTestAccess : ProcessorBaseTestAccess
{
    using Z = ZandrelAudioProcessor;

    explicit ZandrelTestAccess (Z& p)
        : ProcessorBaseTestAccess (p),
          inputGainDb (p.inputGainDb), outputGainDb (p.outputGainDb), peaks (p.peaks)
    {}

    float& inputGainDb;
    float& outputGainDb;
    velmora::PeakLevels& peaks;
};
