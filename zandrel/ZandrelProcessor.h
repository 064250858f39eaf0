/*
 * Declares the plugin processor on velmora::ProcessorBase: six parameters addressed through
 * ParameterIndex, ten programs, and state for input, output, mid and side gain and peak levels.
 * JUCE calls prepareToPlay before processBlock.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "common/ProcessorBase.h"
#include "common/SampleRules.h"

// The mid/side processor: encodes left/right to mid/side or decodes mid/side to left/right.
class ZandrelAudioProcessor : public velmora::ProcessorBase
{
public:
    ZandrelAudioProcessor();
    ~ZandrelAudioProcessor() override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;

    // Text conversions of the direction parameter.
    static juce::String directionValueToText (float value);
    static float directionTextToValue (const juce::String& text);

    // Must equal the number of ParameterIndex enumerators, which is six.
    static constexpr int numParameters = 6;
    static constexpr int numPrograms = 10;

    // Enumerator order sets each parameter's index, running from midGainIndex at 0 to
    // directionIndex at 5.
    enum ParameterIndex
    {
        midGainIndex, sideGainIndex, colorIndex, inGainIndex, outGainIndex, directionIndex
    };

private:
    float inputGainDb = 0.0f;
    float outputGainDb = 0.0f;
    float inputGainStepDb = 0.0f;
    float outputGainStepDb = 0.0f;
    velmora::PeakLevels peaks;
    // Value reported by getCurrentProgram; starts at the first of numPrograms programs.
    int currentProgram = 0;
    // Starts at 1, which is unity gain, so mid and side pass unchanged until set.
    float midGainLinear = 1.0f;
    float sideGainLinear = 1.0f;

    velmora::CachedGain midGainCache, sideGainCache, inputGainCache, outputGainCache;

    friend struct ZandrelTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZandrelAudioProcessor)
};
