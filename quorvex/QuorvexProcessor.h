/*
 * Declares the processor. ProcessorBase holds the parameters and publishes the peaks, and the
 * PhaserEngine member does the signal work. The fourteen parameters are reached by the
 * ParameterIndex names.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "common/ProcessorBase.h"
#include "quorvex/PhaserEngine.h"

// The phase shifter: eight swept all-pass sections per channel with taps and feedback.
class QuorvexAudioProcessor : public velmora::ProcessorBase
{
public:
    QuorvexAudioProcessor();
    ~QuorvexAudioProcessor() override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    juce::AudioProcessorEditor* createEditor() override;

    // Text conversions of the shape parameter.
    static juce::String lfoShapeValueToText (float value);
    static float lfoShapeTextToValue (const juce::String& text);

    static constexpr int numParameters = 14;

    // These are in the same order as the parameter table and the host's indices. Moving one shifts
    // every later index that saved automation refers to.
    enum ParameterIndex
    {
        lfoSpeedIndex, frequencyIndex, lfoDepthIndex, feedbackIndex, lfoShapeIndex, bandwidthIndex,
        tempoLockIndex, out360Index, out720Index, out1080Index, out1440Index, colorIndex,
        inGainIndex, outGainIndex
    };

private:
    PhaserEngine engine;

    PhaserEngine::ParameterValues parameterValues() const noexcept;

    // Lets the test access struct bind references to the engine and other private members.
    friend struct QuorvexTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvexAudioProcessor)
};
