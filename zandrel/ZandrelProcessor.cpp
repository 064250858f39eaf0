#include "zandrel/ZandrelProcessor.h"

#include "common/NumericText.h"
#include "zandrel/ZandrelEditor.h"
#include "zandrel/ZandrelParameterIDs.h"

using velmora::clampOutput;
using velmora::raisePeak;

namespace
{
    using velmora::numericTextToValue;
    using velmora::numericValueToText;
    using Z = ZandrelAudioProcessor;

    // In the host's index order; every default is 0 and every skew 1.
    constexpr velmora::ParameterSpec parameterTable[] =
    {
        { zandrel::ID::midGain,   "dB", -12.0f, 12.0f, 0.0f, 1.0f, 0.0f, numericValueToText, numericTextToValue },
        { zandrel::ID::sideGain,  "dB", -12.0f, 12.0f, 0.0f, 1.0f, 0.0f, numericValueToText, numericTextToValue },
        { zandrel::ID::color,     "",     0.0f,  1.0f, 0.0f, 1.0f, 0.0f, numericValueToText, numericTextToValue },
        { zandrel::ID::inGain,    "dB", -20.0f, 20.0f, 0.0f, 1.0f, 0.0f, numericValueToText, numericTextToValue },
        { zandrel::ID::outGain,   "dB", -20.0f, 20.0f, 0.0f, 1.0f, 0.0f, numericValueToText, numericTextToValue },
        { zandrel::ID::direction, "",     0.0f,  1.0f, 1.0f, 1.0f, 0.0f, Z::directionValueToText, Z::directionTextToValue },
    };

    // The running values of one block, held locally so that writes through the channel
    // pointers cannot force them to be reloaded.
    struct BlockState
    {
        float inDb, outDb, inStep, outStep, midGain, sideGain;
        velmora::PeakLevels peaks;
        velmora::CachedGain inputGain, outputGain;
    };

    // The per-sample path. Without a glide both steps are 0, the dB values cannot move and
    // the gains are taken once for the whole block.
    template <bool decode, bool glide>
    void processSamples (float* channel0, float* channel1, int numSamples, BlockState& st) noexcept
    {
        float gIn = st.inputGain (st.inDb);
        float gOut = st.outputGain (st.outDb);

        for (int i = 0; i < numSamples; ++i)
        {
            if constexpr (glide)
            {
                gIn = st.inputGain (st.inDb);
                gOut = st.outputGain (st.outDb);
            }

            const float a = channel0[i] * gIn;
            const float b = channel1[i] * gIn;

            raisePeak (st.peaks.inputPeak[0], a);
            raisePeak (st.peaks.inputPeak[1], b);

            float out0, out1;

            if constexpr (decode)
            {
                const float m = st.midGain * a;
                const float s = st.sideGain * b;
                out0 = (m + s) * gOut;
                out1 = (m - s) * gOut;
            }
            else
            {
                out0 = (((a + b) * st.midGain) * 0.5f) * gOut;
                out1 = (((a - b) * st.sideGain) * 0.5f) * gOut;
            }

            raisePeak (st.peaks.outputPeak[0], out0);
            raisePeak (st.peaks.outputPeak[1], out1);

            if constexpr (decode)
            {
                out0 = clampOutput (out0);
                out1 = clampOutput (out1);
            }

            channel0[i] = out0;
            channel1[i] = out1;

            if constexpr (glide)
            {
                st.inDb += st.inStep;
                st.outDb += st.outStep;
            }
        }
    }
}

ZandrelAudioProcessor::ZandrelAudioProcessor()
    : ProcessorBase ({ "zandrel", "zandrelVT", "no preset" }, parameterTable, numParameters)
{
    static_assert (std::size (parameterTable) == numParameters);
}

ZandrelAudioProcessor::~ZandrelAudioProcessor() = default;

juce::String ZandrelAudioProcessor::directionValueToText (float value)
{
    // NaN fails the comparison and reads as decode, like 0.5 itself.
    return value < 0.5f ? "LR>MS" : "MS>LR";
}

float ZandrelAudioProcessor::directionTextToValue (const juce::String& text)
{
    if (text == "LR>MS") return 0.0f;
    if (text == "MS>LR") return 1.0f;
    return 0.0f;
}

//==============================================================================
void ZandrelAudioProcessor::prepareToPlay (double, int) {}

void ZandrelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // No juce::ScopedNoDenormals: flushing would change the defined outputs of subnormal
    // input, which passes through at a higher cost but still a small one.
    const int numSamples = buffer.getNumSamples();

    clearExtraOutputs (buffer);

    // An empty block glides nothing; dividing by its length would trap where the host has
    // switched floating-point exceptions on.
    if (numSamples > 0)
    {
        const float reciprocal = 1.0f / (float) numSamples;
        inputGainStepDb = (parameterValue (inGainIndex) - inputGainDb) * reciprocal;
        outputGainStepDb = (parameterValue (outGainIndex) - outputGainDb) * reciprocal;
    }

    midGainLinear = midGainCache (parameterValue (midGainIndex));
    sideGainLinear = sideGainCache (parameterValue (sideGainIndex));
    const bool decode = parameterValue (directionIndex) > 0.5f;

    // The host only ever hands over stereo; anything narrower is left untouched.
    if (buffer.getNumChannels() >= 2 && numSamples > 0)
    {
        BlockState st { inputGainDb, outputGainDb, inputGainStepDb, outputGainStepDb,
                        midGainLinear, sideGainLinear, peaks, inputGainCache, outputGainCache };

        auto* channel0 = buffer.getWritePointer (0);
        auto* channel1 = buffer.getWritePointer (1);
        const bool glide = inputGainStepDb != 0.0f || outputGainStepDb != 0.0f;

        if (decode)
        {
            if (glide) processSamples<true, true>   (channel0, channel1, numSamples, st);
            else       processSamples<true, false>  (channel0, channel1, numSamples, st);
        }
        else
        {
            if (glide) processSamples<false, true>  (channel0, channel1, numSamples, st);
            else       processSamples<false, false> (channel0, channel1, numSamples, st);
        }

        // A pass over the block costs less than a test in the loop above.
        velmora::zeroNonFinite (channel0, numSamples);
        velmora::zeroNonFinite (channel1, numSamples);

        inputGainDb = st.inDb;
        outputGainDb = st.outDb;
        peaks = st.peaks;
        inputGainCache = st.inputGain;
        outputGainCache = st.outputGain;
    }

    inputGainDb = parameterValue (inGainIndex);
    outputGainDb = parameterValue (outGainIndex);

    peaks.decay();
    publishPeakLevels (peaks);
}

juce::AudioProcessorEditor* ZandrelAudioProcessor::createEditor()
{
    return new ZandrelAudioProcessorEditor (*this, parameters);
}

int ZandrelAudioProcessor::getNumPrograms()                 { return numPrograms; }
int ZandrelAudioProcessor::getCurrentProgram()              { return currentProgram; }

// The programs are nominal: selecting one only records it (the wrapper filters the index).
void ZandrelAudioProcessor::setCurrentProgram (int index)   { currentProgram = index; }

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ZandrelAudioProcessor();
}
