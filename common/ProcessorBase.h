#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "common/PeakMeters.h"
#include "common/StateChunk.h"

#include <atomic>
#include <vector>

struct ProcessorBaseTestAccess;

namespace velmora
{
    /** One parameter as the host sees it. ID and name are the same text. */
    struct ParameterSpec
    {
        const char* id;
        const char* label;
        float start, end, interval, skew;   ///< the range; interval 0 and skew 1: plain linear
        float defaultValue;
        juce::String (*valueToText) (float);
        float (*textToValue) (const juce::String&);
    };

    /** What both plug-ins' processors share: the parameter state built from one table, the
        state chunk with the legacy preset element, the meters the editors read, and the
        host-facing answers that are the same for both. Each plug-in adds its audio path,
        its programs and its editor.
    */
    class ProcessorBase : public juce::AudioProcessor
    {
    public:
        /** Who the processor is to the host and in its saved state. */
        struct Identity
        {
            const char* name;           ///< getName, and the legacy preset element's tag
            const char* treeType;       ///< the value tree's type, the chunk's root tag
            const char* presetName;     ///< presetName before any legacy import
        };

        /** Creates the parameters of the table in its order (the host's index order), then
            gives the tree its type.
        */
        ProcessorBase (const Identity&, const ParameterSpec* parameterTable, int numParameters);
        ~ProcessorBase() override;

        /** The parameter state; editors bind their controls to it by ID. */
        juce::AudioProcessorValueTreeState parameters;

        /** The peak levels the editor's meters show, safe to read on any thread. */
        const PeakMeters& getPeakMeters() const noexcept    { return meters; }

        /** Restores the current form or the legacy preset element; anything else is ignored. */
        void restoreStateFromXml (const juce::XmlElement& xml);

        /** How many legacy presets have been imported. Their values reach no listener (the
            host must not take them for automation), so an open editor compares this count
            with the one it saw last to move its controls. Safe to read on any thread.
        */
        juce::uint32 getSilentParameterChanges() const noexcept { return silentParameterChanges.load (std::memory_order_acquire); }

        //==============================================================================
        const juce::String getName() const override;
        void releaseResources() override;
        double getTailLengthSeconds() const override;
        bool acceptsMidi() const override;
        bool producesMidi() const override;
        bool hasEditor() const override;

        /** One nominal program, 0, that selecting changes nothing of; a plug-in with more
            programs overrides these three.
        */
        int getNumPrograms() override;
        int getCurrentProgram() override;
        void setCurrentProgram (int index) override;

        /** Every program has the empty name, and renaming changes nothing. */
        const juce::String getProgramName (int index) override;
        void changeProgramName (int index, const juce::String& newName) override;

        void getStateInformation (juce::MemoryBlock& destData) override;
        void setStateInformation (const void* data, int sizeInBytes) override;

        const juce::String getInputChannelName (int channelIndex) const override;
        const juce::String getOutputChannelName (int channelIndex) const override;
        bool isInputChannelStereoPair (int index) const override;
        bool isOutputChannelStereoPair (int index) const override;
        bool silenceInProducesSilenceOut() const override;

    protected:
        /** The parameter object of a table index; its get() is the plain value the audio
            path reads (not the host's normalised value).
        */
        const juce::AudioParameterFloat& parameterObject (int index) const noexcept  { return *parameterObjects[(size_t) index]; }
        float parameterValue (int index) const noexcept                             { return parameterObject (index).get(); }

        /** Clears the outputs that have no input (none have, with the layouts offered). */
        void clearExtraOutputs (juce::AudioBuffer<float>&) const noexcept;

        /** Hands the audio thread's levels to the editor's meters. */
        void publishPeakLevels (const PeakLevels& levels) noexcept   { meters.store (levels); }

    private:
        const juce::String name;
        std::vector<juce::AudioParameterFloat*> parameterObjects;
        PeakMeters meters;

        // The name of an imported legacy preset: the state chunk sets it, nothing reads it back.
        juce::String presetName;
        StateChunk stateChunk;
        std::atomic<juce::uint32> silentParameterChanges { 0 };

        friend struct ::ProcessorBaseTestAccess;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProcessorBase)
    };
}
