#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "PhaserEngine.h"
#include "../common/PeakMeters.h"
#include "../common/StateChunk.h"

#include <array>

// The phase shifter: eight swept all-pass sections per channel with taps and feedback.
class QuorvexAudioProcessor : public juce::AudioProcessor
{
public:
    QuorvexAudioProcessor();
    ~QuorvexAudioProcessor() override;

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

    // Text conversions of the shape parameter.
    static juce::String lfoShapeValueToText (float value);
    static float lfoShapeTextToValue (const juce::String& text);

    static constexpr int numParameters = 14;

    enum ParameterIndex
    {
        lfoSpeedIndex, frequencyIndex, lfoDepthIndex, feedbackIndex, lfoShapeIndex, bandwidthIndex,
        tempoLockIndex, out360Index, out720Index, out1080Index, out1440Index, colorIndex,
        inGainIndex, outGainIndex
    };

    juce::AudioProcessorValueTreeState parameters;

    // The peak levels the editor's meters show, safe to read on any thread.
    const velmora::PeakMeters& getPeakMeters() const noexcept  { return meters; }

private:
    // The name of an imported legacy preset: the state chunk sets it, nothing reads it back.
    juce::String presetName;
    velmora::StateChunk stateChunk { parameters, presetName, "quorvex", numParameters };

    // Parameter objects by index; their get() is the plain value the audio path reads.
    std::array<juce::AudioParameterFloat*, numParameters> parameterObjects {};

    PhaserEngine engine;
    velmora::PeakMeters meters;

    void clearExtraOutputs (juce::AudioBuffer<float>&) const;
    PhaserEngine::ParameterValues parameterValues() const noexcept;

    friend struct QuorvexTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvexAudioProcessor)
};
