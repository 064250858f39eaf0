#include "QuorvexProcessor.h"
#include "QuorvexEditor.h"

#include "../common/NumericText.h"
#include "../common/ParameterFactory.h"

#include <cmath>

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
    pi = (float) (std::atan (1.0) * 4.0);

    for (auto& value : smoothedValues)
        value = 0.01f;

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

    const auto& tables = OscillatorTables::get();
    sineTable = tables.sine();
    triangleTable = tables.triangle();

    lfoTable = sineTable;

    lfoPhaseIncrement = 0.0f;
    lfoPhase = 0.0f;
    lfoValueR = 0.0f;
    lfoValueL = 0.0f;
    lfoRampL = 0.0f;
    lfoRampR = 0.0f;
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

// prepareToPlay and processBlock: QuorvexDsp.cpp

void QuorvexAudioProcessor::releaseResources() {}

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
