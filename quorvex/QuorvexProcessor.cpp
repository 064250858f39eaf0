/*
 * Builds the quorvex processor from a table of fourteen parameter specs and runs its audio through
 * a PhaserEngine. ProcessorBase takes the table, creates the parameters and supplies their current
 * values by index. For each block, processBlock first hands those values to the engine, then lets
 * it filter up to two channels in place. It then hands the engine the values again and publishes
 * the engine's peak levels. The lfo shape parameter has its own text conversions, and the other
 * parameters use shared numeric ones.
 */
#include "quorvex/QuorvexProcessor.h"

#include "common/NumericText.h"
#include "quorvex/LfoShape.h"
#include "quorvex/QuorvexEditor.h"
#include "quorvex/QuorvexParameterIDs.h"

namespace
{
    using velmora::numericTextToValue;
    using velmora::numericValueToText;
    using velmora::twoDecimalValueToText;
    using Q = QuorvexAudioProcessor;

    // In the host's index order. The switches and the colour show the framework's default
    // text, the value with two decimals.
    constexpr velmora::ParameterSpec parameterTable[] =
    {
        { quorvex::ID::lfoSpeed,  "",   0.01f, 10.0f,    0.0f, 0.25f, 1.0f,   numericValueToText, numericTextToValue },
        { quorvex::ID::frequency, "",   300.0f, 3000.0f, 0.0f, 0.3f,  500.0f, numericValueToText, numericTextToValue },
        { quorvex::ID::lfoDepth,  "",   0.0f, 100.0f,    0.0f, 1.0f,  50.0f,  numericValueToText, numericTextToValue },
        { quorvex::ID::feedback,  "",   0.0f, 100.0f,    0.0f, 1.0f,  50.0f,  numericValueToText, numericTextToValue },
        { quorvex::ID::lfoShape,  "",   0.0f, 2.0f,      1.0f, 1.0f,  0.0f,   Q::lfoShapeValueToText, Q::lfoShapeTextToValue },
        { quorvex::ID::bandwidth, "",   0.1f, 10.0f,     0.0f, 0.3f,  1.0f,   numericValueToText, numericTextToValue },
        { quorvex::ID::tempoLock, "",   0.0f, 1.0f,      1.0f, 1.0f,  0.0f,   twoDecimalValueToText, numericTextToValue },
        { quorvex::ID::out360,    "",   0.0f, 1.0f,      1.0f, 1.0f,  1.0f,   twoDecimalValueToText, numericTextToValue },
        { quorvex::ID::out720,    "",   0.0f, 1.0f,      1.0f, 1.0f,  0.0f,   twoDecimalValueToText, numericTextToValue },
        { quorvex::ID::out1080,   "",   0.0f, 1.0f,      1.0f, 1.0f,  0.0f,   twoDecimalValueToText, numericTextToValue },
        { quorvex::ID::out1440,   "",   0.0f, 1.0f,      1.0f, 1.0f,  0.0f,   twoDecimalValueToText, numericTextToValue },
        { quorvex::ID::color,     "",   0.0f, 1.0f,      0.0f, 1.0f,  0.0f,   twoDecimalValueToText, numericTextToValue },
        { quorvex::ID::inGain,    "dB", -20.0f, 20.0f,   0.0f, 1.0f,  0.0f,   numericValueToText, numericTextToValue },
        { quorvex::ID::outGain,   "dB", -20.0f, 20.0f,   0.0f, 1.0f,  0.0f,   numericValueToText, numericTextToValue },
    };
}

// The table, its length and the IDs go to ProcessorBase. The table's row order is the host index
// order and must match the ParameterIndex enum.
QuorvexAudioProcessor::QuorvexAudioProcessor()
    : ProcessorBase ({ "quorvex", "quorvexVT", "" }, parameterTable, numParameters)
{
    // Adding a row to the table without raising numParameters, or the reverse, fails the build
    // here.
    static_assert (std::size (parameterTable) == numParameters);
}

QuorvexAudioProcessor::~QuorvexAudioProcessor() = default;

juce::String QuorvexAudioProcessor::lfoShapeValueToText (float value)
{
    // A value equal to either LfoShape threshold falls through both tests and shows as tri.
    if (value > quorvex::LfoShape::randTextAbove)
        return "rand";

    if (value < quorvex::LfoShape::sineBelow)
        return "sine";

    return "tri";
}

float QuorvexAudioProcessor::lfoShapeTextToValue (const juce::String& text)
{
    if (text == "sine") return 0.0f;
    if (text == "tri")  return 1.0f;
    if (text == "rand") return 2.0f;
    // Any other text reads as 0, the sine shape, including other capitalisations such as "Tri" and
    // the empty string.
    return 0.0f;
}

//==============================================================================
void QuorvexAudioProcessor::prepareToPlay (double, int)
{
    // Both arguments go unused, because the engine receives the sample rate with every block
    // instead.
    engine.clearSections();
}

void QuorvexAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // No juce::ScopedNoDenormals: flushing subnormal input to zero would change outputs that
    // are defined for it. The chains never reach subnormals themselves (each chain input has
    // 0.000001 added).
    const int numChannels = buffer.getNumChannels();
    // With no channels the block counts as empty, so the engine processes zero samples and gets
    // two null pointers.
    const int numSamples = numChannels > 0 ? buffer.getNumSamples() : 0;

    clearExtraOutputs (buffer);

    // The engine sees the parameter values as they stand at the block's start, together with the
    // block length and the host's play head.
    engine.startBlock (parameterValues(), numSamples, getPlayHead());
    // A mono buffer passes null for the right channel. The tempo-lock parameter object itself is
    // passed, not its value.
    engine.process (numChannels > 0 ? buffer.getWritePointer (0) : nullptr,
                    numChannels > 1 ? buffer.getWritePointer (1) : nullptr,
                    numSamples, parameterObject (tempoLockIndex), getSampleRate());
    engine.endBlock (parameterValues());    // the values as they are now: a change within the block counts

    publishPeakLevels (engine.peakLevels());
}

// The plain values the audio path works with, by parameter index.
PhaserEngine::ParameterValues QuorvexAudioProcessor::parameterValues() const noexcept
{
    PhaserEngine::ParameterValues values;

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = parameterValue ((int) i);

    return values;
}

juce::AudioProcessorEditor* QuorvexAudioProcessor::createEditor()
{
    // Builds a new editor on each call, bound to this processor and its value tree state. The
    // caller owns the returned pointer.
    return new QuorvexAudioProcessorEditor (*this, parameters);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // JUCE's plug-in wrappers call this to create each processor instance.
    return new QuorvexAudioProcessor();
}
