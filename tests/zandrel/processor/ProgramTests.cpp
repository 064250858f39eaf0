// Programs, channel names, layout and the small host-facing answers of the processor.
#include "tests/zandrel/ZandrelExpectations.h"
#include "zandrel/ZandrelProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
    // Snapshot of every parameter's normalised value in the processor's order, so two snapshots
    // compare element by element.
    std::vector<float> normalisedValues (juce::AudioProcessor& processor)
    {
        std::vector<float> values;
        for (auto* p : processor.getParameters())
            values.push_back (p->getValue());
        return values;
    }
}

TEST (ZandrelPrograms, SelectingRecordsTheIndexAndChangesNoParameter)
{
    ZandrelAudioProcessor processor;
    EXPECT_EQ (processor.getNumPrograms(), zandrel::test::expectations.numPrograms);

    // Move every parameter off its default so that a reset would show.
    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (1.0f);

    const auto before = normalisedValues (processor);

    // Selections jump around, back to 0 and up to 9, and each one is checked against the same
    // all-ones snapshot, so any selection that loaded parameter values would differ.
    for (int index : { 3, 0, 9, 5 })
    {
        processor.setCurrentProgram (index);
        EXPECT_EQ (processor.getCurrentProgram(), index);
        EXPECT_EQ (normalisedValues (processor), before) << "program " << index;
    }

    // The rename is accepted without error, yet program 5 still reports an empty name.
    processor.changeProgramName (5, "renamed");
    EXPECT_EQ (processor.getProgramName (5), "");
}

TEST (ZandrelPrograms, EveryProgramNameIsEmpty)
{
    ZandrelAudioProcessor processor;

    // Index -1 lies outside any program range and still answers an empty name rather than failing.
    for (int index : { 0, 1, 9, 10, -1 })
        EXPECT_EQ (processor.getProgramName (index), "") << index;
}

TEST (ZandrelHostFacing, NameChannelsAndConstants)
{
    std::unique_ptr<juce::AudioProcessor> created (createPluginFilter());
    // The wrapper's factory must build this processor type; if it builds anything else the cast
    // gives null and the test stops.
    auto* processor = dynamic_cast<ZandrelAudioProcessor*> (created.get());
    ASSERT_NE (processor, nullptr);

    EXPECT_EQ (processor->getName(), zandrel::test::expectations.name);
    // No tail, no MIDI either way, an editor, single-precision processing only, and no promise
    // that silence in gives silence out.
    EXPECT_EQ (processor->getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor->acceptsMidi());
    EXPECT_FALSE (processor->producesMidi());
    EXPECT_TRUE (processor->hasEditor());
    EXPECT_FALSE (processor->silenceInProducesSilenceOut());
    EXPECT_FALSE (processor->supportsDoublePrecisionProcessing());

    // Channel names are index + 1, with no check against the channel count.
    const struct { int index; const char* name; } names[] = { { 0, "1" }, { 1, "2" }, { 2, "3" } };
    for (const auto& n : names)
    {
        // Index 2 is past a stereo bus's two channels, yet it is named and reported as part of a
        // stereo pair like the others.
        EXPECT_EQ (processor->getInputChannelName (n.index), n.name);
        EXPECT_EQ (processor->getOutputChannelName (n.index), n.name);
        EXPECT_TRUE (processor->isInputChannelStereoPair (n.index));
        EXPECT_TRUE (processor->isOutputChannelStereoPair (n.index));
    }

    // One stereo bus each way (the wrapper enables them).
    EXPECT_EQ (processor->getBusCount (true), 1);
    EXPECT_EQ (processor->getBusCount (false), 1);
    // Both buses carry fixed names and default to a stereo layout.
    EXPECT_EQ (processor->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor->getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (processor->getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
}
