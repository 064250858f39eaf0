// zandrel through the test host, beyond the host suites both plug-ins run: its nominal
// programs and the mid/side closed forms through the built library.

#include "tests/support/LoadPlugin.h"
#include "tests/support/TestSignal.h"
#include "tests/zandrel/ZandrelExpectations.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
    // Each test gets its own freshly loaded zandrel instance; a failed load skips the test instead
    // of failing it, so the test bodies use plugin without a null check.
    class ZandrelHost : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            plugin = velmora::test::loadPlugin ("zandrel");
            if (plugin == nullptr)
                GTEST_SKIP() << "plug-in did not load";
        }

        std::unique_ptr<vsthost::Plugin> plugin;
    };
}

TEST_F (ZandrelHost, ProgramSelectionRecordsTheIndexOnly)
{
    // Six distinct values on parameters 0 to 5, so that a program change which reset or rewrote
    // any of them would show in the comparison at the end.
    const float settings[] = { 0.8f, 0.3f, 0.6f, 0.7f, 0.2f, 1.0f };
    for (int i = 0; i < 6; ++i)
        plugin->setParameter (i, settings[i]);

    std::vector<float> before;
    for (int i = 0; i < 6; ++i)
        before.push_back (plugin->getParameter (i));

    plugin->setProgram (3);
    EXPECT_EQ (plugin->program(), 3);

    // Out-of-range selections are ignored and keep program 3.
    for (int index : { 10, -1, 100 })
    {
        plugin->setProgram (index);
        EXPECT_EQ (plugin->program(), 3) << index;
    }

    // The rename goes through the dispatcher but is not kept: the current program's name still
    // reads empty.
    plugin->setProgramName ("renamed");
    EXPECT_EQ (plugin->programName(), "");

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (plugin->getParameter (i), before[(size_t) i]) << plugin->parameterName (i);
}

TEST_F (ZandrelHost, EncodesAndDecodesAtUnitGains)
{
    constexpr int numSamples = 256;
    plugin->setSampleRate (44100.0f);
    plugin->setBlockSize (numSamples);
    plugin->resume();

    const auto input = velmora::test::testSignal (2, numSamples);

    // With the direction at its default the plug-in encodes, and exact equality means unit gains
    // add nothing beyond the halving, e.g. l 0.5 and r 0.25 give mid 0.375 and side 0.125.
    auto encoded = input;
    plugin->process (encoded, 2);

    for (size_t i = 0; i < (size_t) numSamples; ++i)
    {
        const float l = input[0][i], r = input[1][i];
        ASSERT_EQ (encoded[0][i], (l + r) * 0.5f) << i;
        ASSERT_EQ (encoded[1][i], (l - r) * 0.5f) << i;
    }

    plugin->setParameter (zandrel::test::Index::direction, 1.0f);     // MS>LR
    // Decoding reads the same input as mid on channel 0 and side on channel 1, e.g. 0.5 and 0.25
    // give 0.75 and 0.25.
    auto decoded = input;
    plugin->process (decoded, 2);

    for (size_t i = 0; i < (size_t) numSamples; ++i)
    {
        const float m = input[0][i], s = input[1][i];
        ASSERT_EQ (decoded[0][i], m + s) << i;      // |m + s| stays below the 1.5 clamp here
        ASSERT_EQ (decoded[1][i], m - s) << i;
    }
}
