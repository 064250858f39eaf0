#include "ZandrelProcessor.h"
#include "ZandrelEditor.h"

#include "../common/NumericText.h"
#include "../common/ParameterFactory.h"

#include <cmath>

using velmora::clampOutput;
using velmora::raisePeak;

namespace
{
    struct ParameterInfo
    {
        const char* id;
        const char* label;
        float start, end, interval;
        bool isDirection;
    };

    // Index order is the order the host sees; every default is 0 and every skew 1.
    const ParameterInfo parameterInfos[ZandrelAudioProcessor::numParameters] =
    {
        { "midgain",   "dB", -12.0f, 12.0f, 0.0f, false },
        { "sidegain",  "dB", -12.0f, 12.0f, 0.0f, false },
        { "color",     "",     0.0f,  1.0f, 0.0f, false },
        { "ingain",    "dB", -20.0f, 20.0f, 0.0f, false },
        { "outgain",   "dB", -20.0f, 20.0f, 0.0f, false },
        { "direction", "",     0.0f,  1.0f, 1.0f, true },
    };


    // The running values of one block, held locally so that writes through the channel
    // pointers cannot force them to be reloaded.
    struct BlockState
    {
        float inDb, outDb, inStep, outStep, midGain, sideGain;
        float inPeak0, inPeak1, outPeak0, outPeak1;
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

            raisePeak (st.inPeak0, a);
            raisePeak (st.inPeak1, b);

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

            raisePeak (st.outPeak0, out0);
            raisePeak (st.outPeak1, out1);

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
    : parameters (*this, nullptr)
{
    inputGainDb = 0.0f;
    outputGainDb = 0.0f;

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& info = parameterInfos[i];
        velmora::ValueToText toText = velmora::numericValueToText;
        velmora::TextToValue toValue = velmora::numericTextToValue;

        if (info.isDirection)
        {
            toText = directionValueToText;
            toValue = directionTextToValue;
        }

        parameterObjects[(size_t) i] = velmora::addParameter (parameters, info.id, info.label, velmora::makeRange (info.start, info.end, info.interval, 1.0f),
                                                              0.0f, std::move (toText), std::move (toValue));
    }

    parameters.state = juce::ValueTree (juce::Identifier ("zandrelVT"));

    presetName = "no preset";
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
const juce::String ZandrelAudioProcessor::getName() const   { return "zandrel"; }

void ZandrelAudioProcessor::prepareToPlay (double, int) {}
void ZandrelAudioProcessor::releaseResources() {}

void ZandrelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // No juce::ScopedNoDenormals: flushing would change the defined outputs of subnormal
    // input, which passes through at a higher cost but still a small one.
    const int numSamples = buffer.getNumSamples();

    const float reciprocal = 1.0f / (float) numSamples;
    inputGainStepDb = (parameterObjects[inGainIndex]->get() - inputGainDb) * reciprocal;
    outputGainStepDb = (parameterObjects[outGainIndex]->get() - outputGainDb) * reciprocal;
    midGainLinear = midGainCache (parameterObjects[midGainIndex]->get());
    sideGainLinear = sideGainCache (parameterObjects[sideGainIndex]->get());
    const bool decode = parameterObjects[directionIndex]->get() > 0.5f;

    // The host only ever hands over stereo; anything narrower is left untouched.
    if (buffer.getNumChannels() >= 2 && numSamples > 0)
    {
        BlockState st { inputGainDb, outputGainDb, inputGainStepDb, outputGainStepDb,
                        midGainLinear, sideGainLinear,
                        peaks.inputPeak[0], peaks.inputPeak[1], peaks.outputPeak[0], peaks.outputPeak[1],
                        inputGainCache, outputGainCache };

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
        peaks.inputPeak[0] = st.inPeak0;
        peaks.inputPeak[1] = st.inPeak1;
        peaks.outputPeak[0] = st.outPeak0;
        peaks.outputPeak[1] = st.outPeak1;
        inputGainCache = st.inputGain;
        outputGainCache = st.outputGain;
    }

    inputGainDb = parameterObjects[inGainIndex]->get();
    outputGainDb = parameterObjects[outGainIndex]->get();

    peaks.decay();
    meters.store (peaks);

    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);
}

double ZandrelAudioProcessor::getTailLengthSeconds() const  { return 0.0; }
bool ZandrelAudioProcessor::acceptsMidi() const             { return false; }
bool ZandrelAudioProcessor::producesMidi() const            { return false; }

juce::AudioProcessorEditor* ZandrelAudioProcessor::createEditor()
{
    return new ZandrelAudioProcessorEditor (*this, parameters);
}

bool ZandrelAudioProcessor::hasEditor() const               { return true; }

int ZandrelAudioProcessor::getNumPrograms()                 { return numPrograms; }
int ZandrelAudioProcessor::getCurrentProgram()              { return currentProgram; }

// The programs are nominal: selecting one only records it (the wrapper filters the index).
void ZandrelAudioProcessor::setCurrentProgram (int index)   { currentProgram = index; }

const juce::String ZandrelAudioProcessor::getProgramName (int) { return {}; }
void ZandrelAudioProcessor::changeProgramName (int, const juce::String&) {}

void ZandrelAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    stateChunk.write (destData);
}

void ZandrelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = velmora::readXmlChunk (data, sizeInBytes))
        restoreStateFromXml (*xml);
}

void ZandrelAudioProcessor::restoreStateFromXml (const juce::XmlElement& xml)
{
    stateChunk.restore (xml);
}

const juce::String ZandrelAudioProcessor::getInputChannelName (int channelIndex) const  { return juce::String (channelIndex + 1); }
const juce::String ZandrelAudioProcessor::getOutputChannelName (int channelIndex) const { return juce::String (channelIndex + 1); }
bool ZandrelAudioProcessor::isInputChannelStereoPair (int) const    { return true; }
bool ZandrelAudioProcessor::isOutputChannelStereoPair (int) const   { return true; }
bool ZandrelAudioProcessor::silenceInProducesSilenceOut() const     { return false; }

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ZandrelAudioProcessor();
}
