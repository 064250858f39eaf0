// zandrel as a host sees it: the shared host suites with zandrel's expectations, plus its
// nominal programs and the mid/side closed forms through the built library.

#include "tests/shared/host/HostConformance.h"
#include "tests/support/TestSignal.h"

#include <cmath>

namespace hosttest
{
namespace
{
    PluginExpectations zandrel()
    {
        PluginExpectations e;
        e.plugin = "zandrel";
        e.name = "zandrel";
        e.vendor = "Velmora";
        e.uniqueId = vsthost::fourCharCode ("Kq7w");
        e.version = 910;
        // Ten programs, all with empty names.
        e.numPrograms = 10;
        e.numInputs = 2;
        e.numOutputs = 2;
        e.programNames = std::vector<std::string> (10, "");

        // The order gives the host indices used below: 0 to 4 are gains and colour, 5 is
        // direction.
        e.parameters = {
            { "midgain",   "dB", "0.0",   0.5 },
            { "sidegain",  "dB", "0.0",   0.5 },
            { "color",     "",   "0.0",   0.0 },
            { "ingain",    "dB", "0.0",   0.5 },
            { "outgain",   "dB", "0.0",   0.5 },
            { "direction", "",   "LR>MS", 0.0 },
        };

        e.displays = {
            { 0, 1.0f, "12.0" },  { 0, 0.0f, "-12.0" }, { 0, 0.75f, "6.0" },
            { 1, 0.25f, "-6.0" },
            { 2, 0.25f, "0.3" },  { 2, 1.0f, "1.0" },     // colour: one decimal, not two
            { 3, 0.0f, "-20.0" }, { 4, 1.0f, "20.0" },
            { 3, 0.499f, "-0.0" },                          // -0.04 dB keeps its sign
            { 5, 0.4f, "LR>MS" }, { 5, 0.6f, "MS>LR" }, { 5, 1.0f, "MS>LR" },
        };

        e.textEntries = {
            { 0, "6 dB",   0.75, "6.0" },
            { 0, "99",     1.0,  "12.0" },      // out of range: clamped
            { 1, "abc",    0.5,  "0.0" },       // no number reads as 0 dB
            { 3, "  -10",  0.25, "-10.0" },
            { 4, "1e1",    0.75, "10.0" },
            { 2, "0.5",    0.5,  "0.5" },
            { 2, "2",      1.0,  "1.0" },
            { 5, "MS>LR",  1.0,  "MS>LR" },
            { 5, "LR>MS",  0.0,  "LR>MS" },
            { 5, "ms>lr",  0.0,  "LR>MS" },     // exact and case-sensitive
            { 5, " MS>LR", 0.0,  "LR>MS" },
            { 5, "",       0.0,  "LR>MS" },
        };

        e.canDo = effectCanDoRows();
        // Only stereo is accepted; mono is among the refused layouts.
        e.acceptedLayouts = { { 2, 2 } };
        e.refusedLayouts = { { 1, 1 }, { 2, 1 }, { 1, 2 }, { 0, 0 }, { 0, 2 }, { 2, 0 }, { 3, 3 } };
        return e;
    }

    // Each test gets a freshly loaded instance, and skips when the library does not load.
    class ZandrelHost : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            plugin = velmora::test::loadPlugin (zandrel().plugin);
            if (plugin == nullptr)
                GTEST_SKIP() << "plug-in did not load";
        }

        std::unique_ptr<vsthost::Plugin> plugin;
    };
}

INSTANTIATE_TEST_SUITE_P (Zandrel, HostConformance, ::testing::Values (zandrel()),
                          [] (const auto& info) { return expectationName (info.param); });

TEST_F (ZandrelHost, ProgramSelectionRecordsTheIndexOnly)
{
    // One value for each of the six parameters, so selecting a program could change any of them.
    const float settings[] = { 0.8f, 0.3f, 0.6f, 0.7f, 0.2f, 1.0f };
    for (int i = 0; i < 6; ++i)
        plugin->setParameter (i, settings[i]);

    std::vector<float> before;
    for (int i = 0; i < 6; ++i)
        before.push_back (plugin->getParameter (i));

    // Program 3 is in range, since there are ten programs.
    plugin->setProgram (3);
    EXPECT_EQ (plugin->program(), 3);

    // Out-of-range selections are ignored and keep program 3.
    for (int index : { 10, -1, 100 })
    {
        plugin->setProgram (index);
        EXPECT_EQ (plugin->program(), 3) << index;
    }

    // Renaming is ignored: the name stays empty.
    plugin->setProgramName ("renamed");
    EXPECT_EQ (plugin->programName(), "");

    // Every parameter is bit for bit what it was before the selection and renaming.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (plugin->getParameter (i), before[(size_t) i]) << plugin->parameterName (i);
}

TEST_F (ZandrelHost, EncodesAndDecodesAtUnitGains)
{
    constexpr int numSamples = 256;
    // Rate and block size are set before resume, and processing only after it.
    plugin->setSampleRate (44100.0f);
    plugin->setBlockSize (numSamples);
    plugin->resume();

    const auto input = velmora::test::testSignal (2, numSamples);

    // process works in place, so it gets a copy and input stays untouched for the expected values.
    auto encoded = input;
    plugin->process (encoded, 2);

    for (size_t i = 0; i < (size_t) numSamples; ++i)
    {
        const float l = input[0][i], r = input[1][i];
        // At default gains encoding gives M = (L + R) / 2 and S = (L - R) / 2, and the exact
        // compare means no other gain stage may change a bit.
        ASSERT_EQ (encoded[0][i], (l + r) * 0.5f) << i;
        ASSERT_EQ (encoded[1][i], (l - r) * 0.5f) << i;
    }

    // Direction 1.0 reads as MS>LR, and the original input is now fed in as mid and side.
    plugin->setParameter (5, 1.0f);     // MS>LR
    auto decoded = input;
    plugin->process (decoded, 2);

    for (size_t i = 0; i < (size_t) numSamples; ++i)
    {
        const float m = input[0][i], s = input[1][i];
        // Decoding adds without halving, so a signal encoded and then decoded comes back as (l +
        // r) / 2 + (l - r) / 2 = l.
        ASSERT_EQ (decoded[0][i], m + s) << i;      // |m + s| stays below the 1.5 clamp here
        ASSERT_EQ (decoded[1][i], m - s) << i;
    }
}

} // namespace hosttest
