#include "QuorvexProcessor.h"
#include "QuorvexEditor.h"

#include "../common/NumericText.h"
#include "../common/ParameterFactory.h"

namespace
{
    struct ParameterInfo
    {
        const char* id;
        const char* label;
        float start, end, interval, skew, defaultValue;
        enum class Text { numeric, shape, framework } text;
    };

    // Index order is the order the host sees.
    const ParameterInfo parameterInfos[QuorvexAudioProcessor::numParameters] =
    {
        { "lfospeed",  "",   0.01f, 10.0f,   0.0f, 0.25f, 1.0f,   ParameterInfo::Text::numeric },
        { "frequency", "",   300.0f, 3000.0f, 0.0f, 0.3f, 500.0f, ParameterInfo::Text::numeric },
        { "lfodepth",  "",   0.0f, 100.0f,   0.0f, 1.0f, 50.0f,   ParameterInfo::Text::numeric },
        { "feedback",  "",   0.0f, 100.0f,   0.0f, 1.0f, 50.0f,   ParameterInfo::Text::numeric },
        { "lfoshape",  "",   0.0f, 2.0f,     1.0f, 1.0f, 0.0f,    ParameterInfo::Text::shape },
        { "bandwidth", "",   0.1f, 10.0f,    0.0f, 0.3f, 1.0f,    ParameterInfo::Text::numeric },
        { "tempolock", "",   0.0f, 1.0f,     1.0f, 1.0f, 0.0f,    ParameterInfo::Text::framework },
        { "360out",    "",   0.0f, 1.0f,     1.0f, 1.0f, 1.0f,    ParameterInfo::Text::framework },
        { "720out",    "",   0.0f, 1.0f,     1.0f, 1.0f, 0.0f,    ParameterInfo::Text::framework },
        { "1080out",   "",   0.0f, 1.0f,     1.0f, 1.0f, 0.0f,    ParameterInfo::Text::framework },
        { "1440out",   "",   0.0f, 1.0f,     1.0f, 1.0f, 0.0f,    ParameterInfo::Text::framework },
        { "color",     "",   0.0f, 1.0f,     0.0f, 1.0f, 0.0f,    ParameterInfo::Text::framework },
        { "ingain",    "dB", -20.0f, 20.0f,  0.0f, 1.0f, 0.0f,    ParameterInfo::Text::numeric },
        { "outgain",   "dB", -20.0f, 20.0f,  0.0f, 1.0f, 0.0f,    ParameterInfo::Text::numeric },
    };
}

QuorvexAudioProcessor::QuorvexAudioProcessor()
    : parameters (*this, nullptr)
{
    for (int i = 0; i < numParameters; ++i)
    {
        const auto& info = parameterInfos[i];
        velmora::ValueToText toText;
        velmora::TextToValue toValue;

        switch (info.text)
        {
            case ParameterInfo::Text::numeric:
                toText = velmora::numericValueToText;
                toValue = velmora::numericTextToValue;
                break;
            case ParameterInfo::Text::shape:
                toText = lfoShapeValueToText;
                toValue = lfoShapeTextToValue;
                break;
            case ParameterInfo::Text::framework:
                toText = velmora::twoDecimalValueToText;
                toValue = velmora::numericTextToValue;
                break;
        }

        parameterObjects[(size_t) i] = velmora::addParameter (parameters, info.id, info.label, velmora::makeRange (info.start, info.end, info.interval, info.skew),
                                                              info.defaultValue, std::move (toText), std::move (toValue));
    }

    parameters.state = juce::ValueTree (juce::Identifier ("quorvexVT"));
}

QuorvexAudioProcessor::~QuorvexAudioProcessor() = default;

juce::String QuorvexAudioProcessor::lfoShapeValueToText (float value)
{
    if (value > 1.33f)
        return "rand";

    if (value < 0.6666667f)
        return "sine";

    return "tri";
}

float QuorvexAudioProcessor::lfoShapeTextToValue (const juce::String& text)
{
    if (text == "sine") return 0.0f;
    if (text == "tri")  return 1.0f;
    if (text == "rand") return 2.0f;
    return 0.0f;
}

//==============================================================================
const juce::String QuorvexAudioProcessor::getName() const   { return "quorvex"; }

void QuorvexAudioProcessor::prepareToPlay (double, int)
{
    engine.clearSections();
}

void QuorvexAudioProcessor::releaseResources() {}

void QuorvexAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // No juce::ScopedNoDenormals: flushing subnormal input to zero would change outputs that
    // are defined for it. The chains never reach subnormals themselves (each chain input has
    // 0.000001 added).
    const int numChannels = buffer.getNumChannels();
    const int numSamples = numChannels > 0 ? buffer.getNumSamples() : 0;

    clearExtraOutputs (buffer);

    engine.startBlock (parameterValues(), numSamples, getPlayHead());
    engine.process (numChannels > 0 ? buffer.getWritePointer (0) : nullptr,
                    numChannels > 1 ? buffer.getWritePointer (1) : nullptr,
                    numSamples, *parameterObjects[tempoLockIndex], getSampleRate());
    engine.endBlock (parameterValues());    // the values as they are now: a change within the block counts

    meters.store (engine.peakLevels());
}

// Outputs without an input start silent (none do with the layouts offered).
void QuorvexAudioProcessor::clearExtraOutputs (juce::AudioBuffer<float>& buffer) const
{
    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels() && ch < buffer.getNumChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());
}

// The plain values the audio path works with, by parameter index.
PhaserEngine::ParameterValues QuorvexAudioProcessor::parameterValues() const noexcept
{
    PhaserEngine::ParameterValues values;

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = parameterObjects[i]->get();

    return values;
}

double QuorvexAudioProcessor::getTailLengthSeconds() const  { return 0.0; }
bool QuorvexAudioProcessor::acceptsMidi() const             { return false; }
bool QuorvexAudioProcessor::producesMidi() const            { return false; }

juce::AudioProcessorEditor* QuorvexAudioProcessor::createEditor()
{
    return new QuorvexAudioProcessorEditor (*this, parameters);
}

bool QuorvexAudioProcessor::hasEditor() const               { return true; }

int QuorvexAudioProcessor::getNumPrograms()                 { return 1; }
int QuorvexAudioProcessor::getCurrentProgram()              { return 0; }
void QuorvexAudioProcessor::setCurrentProgram (int)         {}
const juce::String QuorvexAudioProcessor::getProgramName (int) { return {}; }
void QuorvexAudioProcessor::changeProgramName (int, const juce::String&) {}

void QuorvexAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    stateChunk.write (destData);
}

void QuorvexAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = velmora::readXmlChunk (data, sizeInBytes))
        restoreStateFromXml (*xml);
}

void QuorvexAudioProcessor::restoreStateFromXml (const juce::XmlElement& xml)
{
    stateChunk.restore (xml);
}

const juce::String QuorvexAudioProcessor::getInputChannelName (int channelIndex) const  { return juce::String (channelIndex + 1); }
const juce::String QuorvexAudioProcessor::getOutputChannelName (int channelIndex) const { return juce::String (channelIndex + 1); }
bool QuorvexAudioProcessor::isInputChannelStereoPair (int) const    { return true; }
bool QuorvexAudioProcessor::isOutputChannelStereoPair (int) const   { return true; }
bool QuorvexAudioProcessor::silenceInProducesSilenceOut() const     { return false; }

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuorvexAudioProcessor();
}
