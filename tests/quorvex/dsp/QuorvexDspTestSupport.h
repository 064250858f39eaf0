#pragma once

// Drives a QuorvexAudioProcessor in-process: sets parameters as a host does, supplies a host
// tempo, and reads back the plain values.

#include "tests/quorvex/QuorvexTestAccess.h"
#include "tests/quorvex/dsp/QuorvexReference.h"
#include "tests/support/FloatBits.h"
#include "tests/support/ParameterSetting.h"

#include <optional>

namespace quorvextest
{

using velmora::test::bitsOf;
using velmora::test::setNormalised;
using velmora::test::setPlain;

// Host transport as the processor sees it through its play head.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    bool hasPosition = true;
    std::optional<double> bpm;

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};

        PositionInfo info;
        if (bpm.has_value())
            info.setBpm (*bpm);
        return info;
    }
};

inline QuorvexTestAccess state (QuorvexAudioProcessor& p)
{
    return QuorvexTestAccess (p);
}

// The peak levels as the editor reads them.
inline velmora::PeakLevels levels (const QuorvexAudioProcessor& p)
{
    return p.getPeakMeters().load();
}

// The plain values the processor currently holds, as the reference model takes them.
inline quorvexref::Params plainValues (QuorvexAudioProcessor& p)
{
    const auto& objects = state (p).parameterObjects;
    auto v = [&objects] (int index) { return objects[(size_t) index]->get(); };
    using Q = QuorvexAudioProcessor;

    quorvexref::Params r;
    r.lfospeed = v (Q::lfoSpeedIndex);
    r.frequency = v (Q::frequencyIndex);
    r.lfodepth = v (Q::lfoDepthIndex);
    r.feedback = v (Q::feedbackIndex);
    r.lfoshape = v (Q::lfoShapeIndex);
    r.bandwidth = v (Q::bandwidthIndex);
    r.tempolock = v (Q::tempoLockIndex);
    r.out360 = v (Q::out360Index);
    r.out720 = v (Q::out720Index);
    r.out1080 = v (Q::out1080Index);
    r.out1440 = v (Q::out1440Index);
    r.ingain = v (Q::inGainIndex);
    r.outgain = v (Q::outGainIndex);
    return r;
}

} // namespace quorvextest
