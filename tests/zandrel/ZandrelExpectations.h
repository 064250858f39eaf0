#pragma once

// What the tests expect of zandrel, written once: its identity, its parameters and what a
// host sees of them. The parameter, state, host and editor tests read it.

#include "zandrel/ZandrelParameterIDs.h"
#include "tests/support/Expectations.h"

namespace zandrel::test
{
    using velmora::test::continuous;

    inline constexpr velmora::test::ParameterExpectation parameters[] =
    {
        // ID            label  start   end    interval skew  default steps       display  chunk
        { ID::midGain,   "dB", -12.0f, 12.0f, 0.0f, 1.0f, 0.0f,   continuous, "0.0",   "0" },
        { ID::sideGain,  "dB", -12.0f, 12.0f, 0.0f, 1.0f, 0.0f,   continuous, "0.0",   "0" },
        { ID::color,     "",   0.0f,   1.0f,  0.0f, 1.0f, 0.0f,   continuous, "0.0",   "0" },
        { ID::inGain,    "dB", -20.0f, 20.0f, 0.0f, 1.0f, 0.0f,   continuous, "0.0",   "0" },
        { ID::outGain,   "dB", -20.0f, 20.0f, 0.0f, 1.0f, 0.0f,   continuous, "0.0",   "0" },
        { ID::direction, "",   0.0f,   1.0f,  1.0f, 1.0f, 0.0f,   2,          "LR>MS", "0" },
    };

    // Hosts and saved projects know the parameters by these names, in this order: a renamed
    // or moved ID would lose every automation lane and saved value.
    static_assert (velmora::test::idsAre (parameters, { "midgain", "sidegain", "color", "ingain", "outgain", "direction" }));

    // Host indices, from the table's order.
    namespace Index
    {
        inline constexpr int midGain   = velmora::test::indexOf (parameters, ID::midGain);
        inline constexpr int sideGain  = velmora::test::indexOf (parameters, ID::sideGain);
        inline constexpr int color     = velmora::test::indexOf (parameters, ID::color);
        inline constexpr int inGain    = velmora::test::indexOf (parameters, ID::inGain);
        inline constexpr int outGain   = velmora::test::indexOf (parameters, ID::outGain);
        inline constexpr int direction = velmora::test::indexOf (parameters, ID::direction);
    }

    inline constexpr velmora::test::DisplayCase displays[] =
    {
        { Index::midGain, 1.0f, "12.0" },   { Index::midGain, 0.0f, "-12.0" }, { Index::midGain, 0.75f, "6.0" },
        { Index::sideGain, 0.25f, "-6.0" },
        { Index::color, 0.25f, "0.3" },     { Index::color, 1.0f, "1.0" },        // colour: one decimal, not two
        { Index::inGain, 0.0f, "-20.0" },   { Index::outGain, 1.0f, "20.0" },
        { Index::inGain, 0.499f, "-0.0" },                                          // -0.04 dB keeps its sign
        { Index::direction, 0.4f, "LR>MS" }, { Index::direction, 0.6f, "MS>LR" }, { Index::direction, 1.0f, "MS>LR" },
    };

    inline constexpr velmora::test::TextEntryCase textEntries[] =
    {
        { Index::midGain,   "6 dB",   0.75, "6.0" },
        { Index::midGain,   "99",     1.0,  "12.0" },      // out of range: clamped
        { Index::sideGain,  "abc",    0.5,  "0.0" },       // no number reads as 0 dB
        { Index::inGain,    "  -10",  0.25, "-10.0" },
        { Index::outGain,   "1e1",    0.75, "10.0" },
        { Index::color,     "0.5",    0.5,  "0.5" },
        { Index::color,     "2",      1.0,  "1.0" },
        { Index::direction, "MS>LR",  1.0,  "MS>LR" },
        { Index::direction, "LR>MS",  0.0,  "LR>MS" },
        { Index::direction, "ms>lr",  0.0,  "LR>MS" },     // exact and case-sensitive
        { Index::direction, " MS>LR", 0.0,  "LR>MS" },
        { Index::direction, "",       0.0,  "LR>MS" },
    };

    inline constexpr velmora::test::Layout acceptedLayouts[] = { { 2, 2 } };
    inline constexpr velmora::test::Layout refusedLayouts[] = { { 1, 1 }, { 2, 1 }, { 1, 2 }, { 0, 0 }, { 0, 2 }, { 2, 0 }, { 3, 3 } };

    inline constexpr velmora::test::PluginExpectations expectations
    {
        "zandrel",                  // name
        "zandrelVT",                // tree type
        "no preset",                // initial preset name
        "Velmora", "Kq7w", 910,     // vendor, unique ID, version
        10, "",                     // programs, each named ""
        2, 2,                       // inputs, outputs
        acceptedLayouts, refusedLayouts, parameters, displays, textEntries,
    };
}
