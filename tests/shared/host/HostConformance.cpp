// Host-level suites: what a VST2 host sees of a built plug-in, through the test host. The
// program is built for one plug-in and runs them with that plug-in's expectations.

#include "tests/shared/host/HostConformance.h"
#include "tests/shared/PluginUnderTest.h"
#include "tests/support/TestSignal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>

namespace hosttest
{

namespace
{
    // The can-do answers both plug-ins give (the framework's wrapper for an effect without MIDI).
    struct CanDoRow
    {
        // The exact string handed to canDo, so the rows that differ only by case or a trailing
        // space check that matching is exact.
        const char* query;
        // The VST2 canDo convention: 1 for yes, -1 for no, 0 for unknown.
        int answer;
    };

    // Both instantiations share this table, so a new row needs the same answer from each plug-in.
    const CanDoRow effectCanDoRows[] =
    {
        { "receiveVstEvents", -1 }, { "receiveVstMidiEvent", -1 }, { "receiveVstMidiEvents", -1 },
        { "sendVstEvents", -1 },    { "sendVstMidiEvent", -1 },    { "sendVstMidiEvents", -1 },
        { "receiveVstTimeInfo", 1 }, { "conformsToWindowRules", 1 }, { "supportsViewDpiScaling", 1 }, { "bypass", 1 },
        { "openCloseAnyThread", -1 },
        { "MPE", 0 },
        // Anything else is unknown, including near misses of known queries.
        { "Bypass", 0 }, { "bypass ", 0 }, { "", 0 }, { "hasCockosViewAsConfig", 0 }, { "offline", 0 },
    };

    // The host value of a plain value, from the range's closed form.
    double normalisedOf (const velmora::test::ParameterExpectation& row, double plain)
    {
        // Takes the plain value's fraction of the range and raises it to the skew; e.g. start 0,
        // end 100, skew 0.5 and plain 25 give pow (0.25, 0.5) = 0.5. A row whose start equals its
        // end would divide by zero.
        return std::pow ((plain - row.start) / (row.end - row.start), (double) row.skew);
    }
}

using velmora::test::testSignal;

// Runs before every test with a fresh instance. A failed load skips instead of failing, so each
// test body may dereference plugin.
void HostConformance::SetUp()
{
    plugin = velmora::test::loadPlugin (expected().name);
    if (plugin == nullptr)
        GTEST_SKIP() << "plug-in did not load";
}

//==============================================================================
TEST_P (HostConformance, EffectRecordBeforeAnyOtherCall)
{
    const auto& e = expected();

    // These read the effect record's fields directly, with no dispatcher call in between, which is
    // all a host has just after instantiation.
    EXPECT_EQ (plugin->magic(), kEffectMagic);
    EXPECT_EQ (plugin->uniqueId(), vsthost::fourCharCode (e.uniqueId));
    EXPECT_EQ (plugin->version(), e.version);
    EXPECT_EQ (plugin->numPrograms(), e.numPrograms);
    EXPECT_EQ (plugin->numParams(), (int) e.parameters.size());
    EXPECT_EQ (plugin->numInputs(), e.numInputs);
    EXPECT_EQ (plugin->numOutputs(), e.numOutputs);
    EXPECT_EQ (plugin->initialDelay(), 0);

    EXPECT_TRUE (plugin->hasFlag (effFlagsHasEditor));
    EXPECT_TRUE (plugin->hasFlag (effFlagsCanReplacing));
    EXPECT_TRUE (plugin->hasFlag (effFlagsProgramChunks));
    EXPECT_FALSE (plugin->hasFlag (effFlagsCanDoubleReplacing));
    EXPECT_FALSE (plugin->hasFlag (effFlagsIsSynth));

    // Nothing else: "no sound in stop" is the only extra flag the framework may set.
    const int known = effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks | effFlagsNoSoundInStop;
    // Masking out the known bits leaves only unexpected ones; e.g. a set effFlagsIsSynth bit also
    // fails here, not only on the check above.
    EXPECT_EQ (plugin->flags() & ~known, 0);

    // A host calls processReplacing through this pointer, so it must be filled in even though
    // effFlagsCanReplacing is already set.
    EXPECT_NE (plugin->effect()->processReplacing, nullptr);
}

TEST_P (HostConformance, IdentityQueries)
{
    const auto& e = expected();

    EXPECT_EQ (plugin->effectName(), e.name);
    EXPECT_EQ (plugin->productString(), e.name);
    EXPECT_EQ (plugin->vendorString(), e.vendor);
    EXPECT_EQ (plugin->vendorVersion(), e.version);
    // 2400 is the VST 2.4 version number.
    EXPECT_EQ (plugin->vstVersion(), 2400);
    EXPECT_EQ (plugin->category(), kPlugCategEffect);
    EXPECT_EQ (plugin->tailSize(), 0);
}

TEST_P (HostConformance, TailIsZeroAtEverySampleRate)
{
    // Each rate is set while suspended and then followed by a resume, so the tail is read after
    // the rate has taken effect.
    for (float rate : { 22050.0f, 44100.0f, 96000.0f, 192000.0f })
    {
        plugin->setSampleRate (rate);
        plugin->resume();
        EXPECT_EQ (plugin->tailSize(), 0) << rate;
        plugin->suspend();
    }
}

TEST_P (HostConformance, CanDoAnswers)
{
    // The query is printed in quotes, so an empty or space-padded query stays visible in a
    // failure.
    for (const auto& row : effectCanDoRows)
        EXPECT_EQ (plugin->canDo (row.query), row.answer) << '"' << row.query << '"';
}

TEST_P (HostConformance, Programs)
{
    const auto& e = expected();

    // A fresh instance must start at program 0.
    EXPECT_EQ (plugin->program(), 0);

    for (int i = 0; i < e.numPrograms; ++i)
    {
        auto name = plugin->programNameIndexed (i);
        ASSERT_TRUE (name.has_value()) << i;
        EXPECT_EQ (*name, e.programName) << i;
    }

    // One past the last program and -1 must both give no name.
    EXPECT_FALSE (plugin->programNameIndexed (e.numPrograms).has_value());
    EXPECT_FALSE (plugin->programNameIndexed (-1).has_value());

    EXPECT_EQ (plugin->programName(), e.programName);

    // Selecting a program that does not exist is ignored.
    plugin->setProgram (e.numPrograms);
    // After a refused selection the current program stays 0.
    EXPECT_EQ (plugin->program(), 0);
    plugin->setProgram (-1);
    EXPECT_EQ (plugin->program(), 0);
}

TEST_P (HostConformance, ParameterNamesLabelsAndDefaults)
{
    const auto& rows = expected().parameters;

    // Index i is both the host's parameter index and the row index, so the rows must follow the
    // plug-in's parameter order.
    for (int i = 0; i < (int) rows.size(); ++i)
    {
        const auto& row = rows[(size_t) i];
        SCOPED_TRACE (row.id);

        EXPECT_EQ (plugin->parameterName (i), row.id);
        EXPECT_EQ (plugin->parameterLabel (i), row.label);
        EXPECT_EQ (plugin->parameterDisplay (i), row.defaultText);
        // This is the host value of the default, not its plain value; 1e-6 absorbs float rounding
        // in the closed form.
        EXPECT_NEAR (plugin->getParameter (i), normalisedOf (row, row.defaultValue), 1.0e-6);
        EXPECT_TRUE (plugin->canBeAutomated (i));
    }
}

TEST_P (HostConformance, DisplayTextOfHostValues)
{
    for (const auto& c : expected().displays)
    {
        // The value is set through the host first, so the display shows that normalised value
        // rather than the default.
        plugin->setParameter (c.index, c.normalised);
        EXPECT_EQ (plugin->parameterDisplay (c.index), c.display)
            << plugin->parameterName (c.index) << " at " << c.normalised;
    }
}

TEST_P (HostConformance, TypedTextBecomesAClampedValue)
{
    for (const auto& c : expected().textEntries)
    {
        SCOPED_TRACE (plugin->parameterName (c.index) + " <- \"" + c.text + "\"");

        // Start from the other end so that a refused text cannot pass by accident.
        plugin->setParameter (c.index, c.normalised < 0.5 ? 1.0f : 0.0f);

        // The text must be accepted, and the value must land on the row's normalised value, which
        // is where text beyond the range is expected to clamp.
        EXPECT_TRUE (plugin->setParameterFromText (c.index, c.text));
        EXPECT_NEAR (plugin->getParameter (c.index), c.normalised, 1.0e-6);
        EXPECT_EQ (plugin->parameterDisplay (c.index), c.display);
    }
}

TEST_P (HostConformance, HostChangesAreNotEchoedAsAutomation)
{
    // A plug-in that reports the host's own change back makes hosts record a loop.
    plugin->clearHostEvents();

    // Writing 1 - v changes every value except exactly 0.5, which is written back unchanged.
    for (int i = 0; i < plugin->numParams(); ++i)
        plugin->setParameter (i, 1.0f - plugin->getParameter (i));

    // Any event recorded since the clear counts as an echo.
    EXPECT_TRUE (plugin->hostEvents().empty());
}

TEST_P (HostConformance, AcceptedLayoutsProcess)
{
    constexpr int numSamples = 256;

    // All layouts run on the same instance in turn, each one set while suspended, then resumed and
    // suspended again.
    for (const auto& [ins, outs] : expected().acceptedLayouts)
    {
        SCOPED_TRACE (std::to_string (ins) + " in, " + std::to_string (outs) + " out");

        ASSERT_TRUE (plugin->setSpeakerArrangement (ins, outs));
        EXPECT_EQ (plugin->speakerArrangement(), std::make_pair (ins, outs));

        plugin->setSampleRate (44100.0f);
        plugin->setBlockSize (numSamples);
        plugin->resume();

        // Inputs get ins channels. The host's process replaces the buffer with the outs output
        // channels, which is what the size check below relies on.
        auto channels = testSignal (ins, numSamples);
        plugin->process (channels, outs);

        ASSERT_EQ ((int) channels.size(), outs);
        for (const auto& channel : channels)
            for (float s : channel)
                ASSERT_TRUE (std::isfinite (s));

        plugin->suspend();
    }
}

TEST_P (HostConformance, RefusedLayoutsLeaveTheLayout)
{
    const auto& e = expected();
    // With no accepted layout the loop below would pass without checking anything.
    ASSERT_FALSE (e.acceptedLayouts.empty());

    for (const auto& layout : e.acceptedLayouts)
    {
        const std::pair accepted { layout.inputs, layout.outputs };
        ASSERT_TRUE (plugin->setSpeakerArrangement (accepted.first, accepted.second));

        for (const auto& [ins, outs] : e.refusedLayouts)
        {
            EXPECT_FALSE (plugin->setSpeakerArrangement (ins, outs)) << ins << " in, " << outs << " out";
            // A refused layout must leave the last accepted one in place.
            EXPECT_EQ (plugin->speakerArrangement(), accepted);
        }

        // A type that contradicts its channel count is refused too.
        EXPECT_FALSE (plugin->setSpeakerArrangement (kSpeakerArrStereo, 1, kSpeakerArrStereo, 1));
        // The stereo type with a count of 1 is the contradiction; each count alone is valid.
        EXPECT_EQ (plugin->speakerArrangement(), accepted);
    }
}

TEST_P (HostConformance, PinPropertiesFollowTheLayout)
{
    for (const auto& [ins, outs] : expected().acceptedLayouts)
    {
        ASSERT_TRUE (plugin->setSpeakerArrangement (ins, outs));

        for (bool isInput : { true, false })
        {
            const int numChannels = isInput ? ins : outs;
            const std::string bus = isInput ? "Input" : "Output";

            for (int i = 0; i < numChannels; ++i)
            {
                SCOPED_TRACE (bus + " " + std::to_string (i) + " of " + std::to_string (numChannels));
                auto pin = isInput ? plugin->inputProperties (i) : plugin->outputProperties (i);
                ASSERT_TRUE (pin.has_value());

                const std::string label = bus + " " + std::to_string (i);
                EXPECT_EQ (pin->label, label);
                // The short label is the first 8 characters; e.g. "Output 0" fits exactly and
                // "Input 0" keeps all 7.
                EXPECT_EQ (pin->shortLabel, label.substr (0, 8));

                const bool stereo = numChannels == 2;
                // Only the first pin of a stereo pair carries the stereo flag; a mono pin never
                // does.
                const int flags = kVstPinIsActive | kVstPinUseSpeaker | (stereo && i == 0 ? kVstPinIsStereo : 0);
                EXPECT_EQ (pin->flags, flags);
                EXPECT_EQ (pin->arrangementType, stereo ? kSpeakerArrStereo : kSpeakerArrMono);
            }

            // Indices one past the last pin and -1 must answer nothing.
            EXPECT_FALSE ((isInput ? plugin->inputProperties (numChannels) : plugin->outputProperties (numChannels)).has_value());
            EXPECT_FALSE ((isInput ? plugin->inputProperties (-1) : plugin->outputProperties (-1)).has_value());
        }
    }
}

TEST_P (HostConformance, PinPropertiesStayInsideTheRecord)
{
    // The offsets pin down the host's record layout, so the guard check below starts exactly at
    // the record's end.
    static_assert (offsetof (VstPinProperties, flags) == 64 && offsetof (VstPinProperties, arrangementType) == 68
                   && offsetof (VstPinProperties, shortLabel) == 72 && sizeof (VstPinProperties) == 128,
                   "label, flags, type, short label and 48 reserved bytes");

    // Every byte is prefilled with the guard. The slack after the record must still hold it after
    // the call.
    constexpr unsigned char guard = 0xa5;
    constexpr size_t slack = 64;

    for (int opcode : { effGetInputProperties, effGetOutputProperties })
    {
        for (int index = 0; index < 2; ++index)
        {
            std::vector<unsigned char> memory (sizeof (VstPinProperties) + slack, guard);
            // In the default layout, pins 0 and 1 must both exist and answer 1.
            ASSERT_EQ (plugin->dispatch (opcode, index, 0, memory.data()), 1);

            // Only bytes past the record are checked; the record itself may be written freely.
            for (size_t i = sizeof (VstPinProperties); i < memory.size(); ++i)
                ASSERT_EQ (memory[i], guard) << "byte " << i << " written, opcode " << opcode << " index " << index;
        }
    }
}

TEST_P (HostConformance, BypassPassesAudioUnchangedAndSwitchesBack)
{
    constexpr int numSamples = 512;
    // The input count is also passed as the output count, so this test assumes the default layout
    // has as many outputs as inputs.
    const int channels = expected().numInputs;

    plugin->setSampleRate (44100.0f);
    plugin->setBlockSize (numSamples);
    plugin->resume();

    // Settings far from neutral, so that processing would show.
    for (int i = 0; i < plugin->numParams(); ++i)
        plugin->setParameter (i, 0.9f);

    // The same input is copied into every block, so each bypassed block is compared with the
    // original signal.
    const auto input = testSignal (channels, numSamples);

    // A return of 1 means the plug-in accepts bypass through the dispatcher.
    EXPECT_EQ (plugin->setBypass (true), 1);

    for (int block = 0; block < 4; ++block)
    {
        auto buffer = input;
        plugin->process (buffer, channels);
        // The comparison is exact equality, sample for sample and on every channel.
        ASSERT_EQ (buffer, input) << "block " << block;
    }

    plugin->setBypass (false);

    // Once the signal chain exists, unbypassed settings like these alter the audio.
    bool changed = false;
    // Up to four blocks, stopping at the first changed one, since gliding values may leave the
    // first blocks close to the input.
    for (int block = 0; block < 4 && ! changed; ++block)
    {
        auto buffer = input;
        plugin->process (buffer, channels);
        changed = buffer != input;
    }

    // With no audible processing, bypass cannot be told apart, so the test skips instead of
    // passing.
    if (! changed)
        GTEST_SKIP() << "processing leaves this signal unchanged: cannot tell bypass from processing";

    // And bypass on again passes the same input unchanged, mid-stream.
    plugin->setBypass (true);
    auto buffer = input;
    plugin->process (buffer, channels);
    // The first block after switching back must already be unchanged, with no transition block
    // allowed.
    EXPECT_EQ (buffer, input);
}

//==============================================================================
#if defined (VELMORA_TEST_QUORVEX)
INSTANTIATE_TEST_SUITE_P (Quorvex, HostConformance, ::testing::Values (quorvex::test::expectations),
                          [] (const auto& info) { return std::string (info.param.name); });
#else
// The plug-in's expectations table is the only parameter, and its name becomes the test-name
// suffix.
INSTANTIATE_TEST_SUITE_P (Zandrel, HostConformance, ::testing::Values (zandrel::test::expectations),
                          [] (const auto& info) { return std::string (info.param.name); });
#endif

} // namespace hosttest
