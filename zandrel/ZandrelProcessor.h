#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "../common/PeakMeters.h"
#include "../common/SampleRules.h"
#include "../common/StateChunk.h"

#include <array>

// The mid/side processor: encodes left/right to mid/side or decodes mid/side to left/right.
class ZandrelAudioProcessor : public juce::AudioProcessor
{
public:
    ZandrelAudioProcessor();
    ~ZandrelAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void restoreStateFromXml (const juce::XmlElement& xml);

    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;
    bool silenceInProducesSilenceOut() const override;

    // Text conversions of the direction parameter.
    static juce::String directionValueToText (float value);
    static float directionTextToValue (const juce::String& text);

    static constexpr int numParameters = 6;
    static constexpr int numPrograms = 10;

    enum ParameterIndex
    {
        midGainIndex, sideGainIndex, colorIndex, inGainIndex, outGainIndex, directionIndex
    };

    juce::AudioProcessorValueTreeState parameters;

    // The peak levels the editor's meters show, safe to read on any thread.
    const velmora::PeakMeters& getPeakMeters() const noexcept  { return meters; }

private:
    // Parameter objects by index; their get() is the plain value the audio path reads.
    std::array<juce::AudioParameterFloat*, numParameters> parameterObjects {};

    float inputGainDb;
    float outputGainDb;
    float inputGainStepDb = 0.0f;
    float outputGainStepDb = 0.0f;
    velmora::PeakLevels peaks;
    velmora::PeakMeters meters;
    int currentProgram = 0;
    float midGainLinear = 1.0f;
    float sideGainLinear = 1.0f;

    // The name of an imported legacy preset: the state chunk sets it, nothing reads it back.
    juce::String presetName;
    velmora::StateChunk stateChunk { parameters, presetName, "zandrel", numParameters };

    velmora::CachedGain midGainCache, sideGainCache, inputGainCache, outputGainCache;

    friend struct ZandrelTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZandrelAudioProcessor)
};
