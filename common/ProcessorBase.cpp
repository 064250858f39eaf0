/*
 * Provides the processor behaviour both plug-ins share. The constructor creates one float
 * parameter per table entry, in table order, and keeps a pointer to each so a table index can find
 * its parameter. Saving and loading state go through the state chunk; loading first unwraps and
 * parses the XML. When a legacy preset is restored, an atomic counter goes up, and editors poll
 * it. The remaining overrides give the host fixed answers.
 */
#include "common/ProcessorBase.h"

#include "common/ParameterFactory.h"

namespace velmora
{
    // stateChunk keeps references to parameters and presetName; both are declared before it in the
    // class, so they are built first. Keep that order.
    ProcessorBase::ProcessorBase (const Identity& identity, const ParameterSpec* parameterTable, int numParameters)
        : parameters (*this, nullptr),
          name (identity.name),
          presetName (identity.presetName),
          stateChunk (parameters, presetName, identity.name, numParameters)
    {
        for (int i = 0; i < numParameters; ++i)
        {
            const auto& spec = parameterTable[i];
            // Entry i of parameterObjects is the parameter for table index i, which
            // parameterObject relies on without a bounds check.
            parameterObjects.push_back (velmora::addParameter (parameters, spec.id, spec.label,
                                                               makeRange (spec.start, spec.end, spec.interval, spec.skew),
                                                               spec.defaultValue, spec.valueToText, spec.textToValue));
        }

        // Every parameter exists before the tree gets its type.
        parameters.state = juce::ValueTree (juce::Identifier (identity.treeType));
    }

    ProcessorBase::~ProcessorBase() = default;

    void ProcessorBase::restoreStateFromXml (const juce::XmlElement& xml)
    {
        // Counted once the values are all in, so an editor that sees the new count sees them.
        if (stateChunk.restore (xml) == StateChunk::Restored::legacyPreset)
            silentParameterChanges.fetch_add (1, std::memory_order_release);
    }

    void ProcessorBase::clearExtraOutputs (juce::AudioBuffer<float>& buffer) const noexcept
    {
        // Clears only channels between the input and output counts that the buffer really has. For
        // example, with 1 input, 2 outputs and a 2-channel buffer, only channel 1 is cleared; with
        // 2 in and 2 out, nothing is.
        for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels() && ch < buffer.getNumChannels(); ++ch)
            buffer.clear (ch, 0, buffer.getNumSamples());
    }

    //==============================================================================
    const juce::String ProcessorBase::getName() const           { return name; }
    void ProcessorBase::releaseResources()                      {}
    double ProcessorBase::getTailLengthSeconds() const          { return 0.0; }
    bool ProcessorBase::acceptsMidi() const                     { return false; }
    bool ProcessorBase::producesMidi() const                    { return false; }
    bool ProcessorBase::hasEditor() const                       { return true; }

    int ProcessorBase::getNumPrograms()                         { return 1; }
    int ProcessorBase::getCurrentProgram()                      { return 0; }
    void ProcessorBase::setCurrentProgram (int)                 {}

    const juce::String ProcessorBase::getProgramName (int)      { return {}; }
    void ProcessorBase::changeProgramName (int, const juce::String&) {}

    void ProcessorBase::getStateInformation (juce::MemoryBlock& destData)
    {
        stateChunk.write (destData);
    }

    void ProcessorBase::setStateInformation (const void* data, int sizeInBytes)
    {
        // Data with a wrong wrapper or unreadable XML gives nullptr, so the current state stays
        // unchanged.
        if (auto xml = readXmlChunk (data, sizeInBytes))
            restoreStateFromXml (*xml);
    }

    // Channel names are 1-based: index 0 is named "1".
    const juce::String ProcessorBase::getInputChannelName (int channelIndex) const  { return juce::String (channelIndex + 1); }
    const juce::String ProcessorBase::getOutputChannelName (int channelIndex) const { return juce::String (channelIndex + 1); }
    bool ProcessorBase::isInputChannelStereoPair (int) const    { return true; }
    bool ProcessorBase::isOutputChannelStereoPair (int) const   { return true; }
    bool ProcessorBase::silenceInProducesSilenceOut() const     { return false; }
}
