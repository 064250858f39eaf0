// The state chunk as a host sees it: get-chunk and set-chunk through the test host, with the
// automation messages the host receives. One table over both plug-ins.

#include "tests/quorvex/QuorvexExpectations.h"
#include "tests/shared/state/ChunkBytes.h"
#include "tests/support/LoadPlugin.h"
#include "tests/zandrel/ZandrelExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string_view>

using statetest::defaultXml;
using statetest::makeChunk;
using statetest::xmlOf;
using velmora::test::PluginExpectations;
using Chunk = std::vector<unsigned char>;

namespace
{
    // Fixture run once per plug-in table: each test gets a freshly loaded plug-in in the test
    // host, and every chunk, value and automation check goes through that host.
    class StateThroughHost : public ::testing::TestWithParam<PluginExpectations>
    {
    protected:
        void SetUp() override
        {
            plugin = velmora::test::loadPlugin (expected().name);
            ASSERT_NE (plugin, nullptr);
            // The host's parameter count must match the table's rows, so the index loops over
            // numParameters() below line up with the table.
            ASSERT_EQ (plugin->numParams(), (int) expected().parameters.size());
        }

        const PluginExpectations& expected() const  { return GetParam(); }

        // The other plug-in, whose chunk this one must refuse.
        const PluginExpectations& other() const
        {
            // Picks whichever plug-in this is not: a quorvex run gets zandrel's table, and
            // anything else gets quorvex's.
            return std::string_view (expected().name) == quorvex::test::expectations.name ? zandrel::test::expectations
                                                                                            : quorvex::test::expectations;
        }
        int numParameters() const           { return plugin->numParams(); }

        // Snapshot of every parameter's normalised value in host index order, so two snapshots
        // compare element by element.
        std::vector<float> hostValues()
        {
            std::vector<float> values;

            for (int i = 0; i < numParameters(); ++i)
                values.push_back (plugin->getParameter (i));

            return values;
        }

        std::set<int> automatedIndices()
        {
            std::set<int> indices;

            // Each event must be an automate message; the set drops repeats, so callers check the
            // event count separately.
            for (const auto& event : plugin->hostEvents())
            {
                EXPECT_EQ (event.kind, vsthost::HostEvent::Kind::automate);
                indices.insert (event.index);
            }

            return indices;
        }

        std::unique_ptr<vsthost::Plugin> plugin;
    };

    // Names each instantiation after its plug-in, so a failing test shows which one it ran on.
    std::string pluginName (const ::testing::TestParamInfo<PluginExpectations>& info)  { return info.param.name; }
}

TEST_P (StateThroughHost, ChunkAtDefaultsIsExactBytesForPluginAndProgram)
{
    const auto atDefaults = makeChunk (defaultXml (expected()));

    // The plug-in chunk (default argument) and the program chunk (true) must both equal, byte for
    // byte, the chunk built from the table's default XML.
    EXPECT_EQ (plugin->getChunk(), atDefaults);
    EXPECT_EQ (plugin->getChunk (true), atDefaults);
}

TEST_P (StateThroughHost, RoundTripRestoresEveryParameterAndAutomatesOnlyChangedOnes)
{
    // Gives every parameter a different value: index 0 gets 0.11, and index 13 gets 0.11 + 0.063 *
    // 13 = 0.929, still inside 0..1.
    for (int i = 0; i < numParameters(); ++i)
        plugin->setParameter (i, 0.11f + 0.063f * (float) i);

    const auto saved = plugin->getChunk();
    const auto savedValues = hostValues();

    std::set<int> changed;

    for (int i = 1; i < numParameters(); i += 2)
    {
        const auto before = plugin->getParameter (i);
        plugin->setParameter (i, 0.9f);

        // Only moves the host can see count, because a stepped parameter may snap 0.9 back to the
        // value it already had.
        if (plugin->getParameter (i) != before)
            changed.insert (i);
    }

    // With no real change, the automation checks below would prove nothing.
    ASSERT_FALSE (changed.empty());
    // Clears the events so that only setChunk's messages are counted.
    plugin->clearHostEvents();

    plugin->setChunk (saved);

    EXPECT_EQ (hostValues(), savedValues);
    EXPECT_EQ (automatedIndices(), changed);
    // The set equality cannot catch an index automated twice; the size check does.
    EXPECT_EQ (plugin->hostEvents().size(), changed.size());

    // The host hears the value that was set, which may differ from the value read back
    // (normalised again from the plain value) in the last bit.
    for (const auto& event : plugin->hostEvents())
        EXPECT_NEAR (event.value, savedValues[(size_t) event.index], 1e-6) << event.index;

    // After a restore, the next chunk must reproduce the saved bytes.
    EXPECT_EQ (plugin->getChunk(), saved);
}

TEST_P (StateThroughHost, BadChunksChangeNothing)
{
    // Moves every parameter off its default, so a bad chunk that reset the state would show.
    for (int i = 0; i < numParameters(); ++i)
        plugin->setParameter (i, 0.7f);

    const auto before = plugin->getChunk();
    const auto values = hostValues();
    plugin->clearHostEvents();

    auto wrongByteOrder = makeChunk (defaultXml (expected()));
    // Reversing the first four bytes turns the magic around and leaves the length and the text as
    // they were.
    std::reverse (wrongByteOrder.begin(), wrongByteOrder.begin() + 4);

    // Each case must be refused outright: magic and length only, reversed magic, a length of -9,
    // text that is not XML, and the other plug-in's root tag.
    const std::pair<const char*, Chunk> cases[] = {
        { "eight bytes", Chunk (before.begin(), before.begin() + 8) },
        { "magic in the wrong byte order", wrongByteOrder },
        { "negative length", makeChunk (defaultXml (expected()), -9) },
        { "not XML", makeChunk ("{\"json\": true}") },
        { "the other plug-in's chunk", makeChunk (std::string ("<") + other().treeType + "/>") },
    };

    for (const auto& [name, chunk] : cases)
    {
        plugin->setChunk (chunk);

        EXPECT_EQ (hostValues(), values) << name;
        EXPECT_TRUE (plugin->hostEvents().empty()) << name;
        EXPECT_EQ (plugin->getChunk(), before) << name;
    }
}

TEST_P (StateThroughHost, LegacyPresetLoadsWithoutAutomationAndIsInTheNextChunk)
{
    // Every attribute at 0.25, "ingain" missing (lower end), "color" at 1.5 (upper end).
    std::string xml = std::string ("<") + expected().name + " presetName=\"old\"";

    for (const auto& p : expected().parameters)
    {
        const std::string id = p.id;

        if (id == "ingain")
            continue;

        xml += " " + id + "=\"" + (id == "color" ? "1.5" : "0.25") + "\"";
    }

    plugin->setChunk (makeChunk (xml + "/>"));

    EXPECT_TRUE (plugin->hostEvents().empty());

    const auto ingain = expected().indexOf ("ingain");
    const auto color = expected().indexOf ("color");
    // The missing ingain lands at its range's start, which the host shows as -20.0, and color's
    // 1.5 clamps to 1.
    EXPECT_EQ (plugin->getParameter (ingain), 0.0f);
    EXPECT_EQ (plugin->getParameter (color), 1.0f);
    EXPECT_EQ (plugin->parameterDisplay (ingain), "-20.0");

    const auto written = xmlOf (plugin->getChunk());
    EXPECT_NE (written.find ("<PARAM id=\"ingain\" value=\"-20\"/>"), std::string::npos) << written;
    EXPECT_NE (written.find ("<PARAM id=\"color\" value=\"1\"/>"), std::string::npos) << written;
    // outgain's 0.25 over -20..20 is -20 + 0.25 * 40 = -10, which is what the next chunk writes.
    EXPECT_NE (written.find ("<PARAM id=\"outgain\" value=\"-10\"/>"), std::string::npos) << written;
}

TEST_P (StateThroughHost, NonFiniteValuesNeverReachTheHost)
{
    std::string xml = std::string ("<") + expected().treeType + ">";
    const char* texts[] = { "nan", "inf", "-inf", "1e999", "-1e999", "junk" };
    int k = 0;

    for (const auto& p : expected().parameters)
        xml += "<PARAM id=\"" + std::string (p.id) + "\" value=\"" + texts[k++ % 6] + "\"/>";

    plugin->setChunk (makeChunk (xml + "</" + expected().treeType + ">"));

    for (int i = 0; i < numParameters(); ++i)
    {
        // Whatever the plug-in makes of these texts, each host value must stay finite and within
        // 0..1.
        EXPECT_TRUE (std::isfinite (plugin->getParameter (i))) << i;
        EXPECT_GE (plugin->getParameter (i), 0.0f) << i;
        EXPECT_LE (plugin->getParameter (i), 1.0f) << i;
    }

    // Any automation the load sends must also carry finite values.
    for (const auto& event : plugin->hostEvents())
        EXPECT_TRUE (std::isfinite (event.value)) << event.index;
}

INSTANTIATE_TEST_SUITE_P (Plugins, StateThroughHost,
                          ::testing::Values (quorvex::test::expectations, zandrel::test::expectations),
                          pluginName);
