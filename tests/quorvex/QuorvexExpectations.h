#pragma once

// What the tests expect of quorvex, written once: its identity, its parameters and what a
// host sees of them. The parameter, state, host and editor tests read it.

#include "quorvex/QuorvexParameterIDs.h"
#include "tests/support/Expectations.h"

namespace quorvex::test
{
    using velmora::test::continuous;

    // Ranges and defaults as single-precision literals: each the float nearest the decimal.
    inline constexpr velmora::test::ParameterExpectation parameters[] =
    {
        // ID            label  start   end      interval skew  default steps       display  chunk
        { ID::lfoSpeed,  "",   0.01f,  10.0f,   0.0f, 0.25f, 1.0f,   continuous, "1.0",   "1" },
        { ID::frequency, "",   300.0f, 3000.0f, 0.0f, 0.3f,  500.0f, continuous, "500.0", "500" },
        { ID::lfoDepth,  "",   0.0f,   100.0f,  0.0f, 1.0f,  50.0f,  continuous, "50.0",  "50" },
        { ID::feedback,  "",   0.0f,   100.0f,  0.0f, 1.0f,  50.0f,  continuous, "50.0",  "50" },
        { ID::lfoShape,  "",   0.0f,   2.0f,    1.0f, 1.0f,  0.0f,   3,          "sine",  "0" },
        { ID::bandwidth, "",   0.1f,   10.0f,   0.0f, 0.3f,  1.0f,   continuous, "1.0",   "1" },
        { ID::tempoLock, "",   0.0f,   1.0f,    1.0f, 1.0f,  0.0f,   2,          "0.00",  "0" },
        { ID::out360,    "",   0.0f,   1.0f,    1.0f, 1.0f,  1.0f,   2,          "1.00",  "1" },
        { ID::out720,    "",   0.0f,   1.0f,    1.0f, 1.0f,  0.0f,   2,          "0.00",  "0" },
        { ID::out1080,   "",   0.0f,   1.0f,    1.0f, 1.0f,  0.0f,   2,          "0.00",  "0" },
        { ID::out1440,   "",   0.0f,   1.0f,    1.0f, 1.0f,  0.0f,   2,          "0.00",  "0" },
        { ID::color,     "",   0.0f,   1.0f,    0.0f, 1.0f,  0.0f,   continuous, "0.00",  "0" },
        { ID::inGain,    "dB", -20.0f, 20.0f,   0.0f, 1.0f,  0.0f,   continuous, "0.0",   "0" },
        { ID::outGain,   "dB", -20.0f, 20.0f,   0.0f, 1.0f,  0.0f,   continuous, "0.0",   "0" },
    };

    // Hosts and saved projects know the parameters by these names, in this order: a renamed
    // or moved ID would lose every automation lane and saved value.
    static_assert (velmora::test::idsAre (parameters, { "lfospeed", "frequency", "lfodepth", "feedback", "lfoshape", "bandwidth", "tempolock", "360out", "720out", "1080out", "1440out", "color", "ingain", "outgain" }));

    // Host indices, from the table's order.
    namespace Index
    {
        inline constexpr int lfoSpeed  = velmora::test::indexOf (parameters, ID::lfoSpeed);
        inline constexpr int frequency = velmora::test::indexOf (parameters, ID::frequency);
        inline constexpr int lfoDepth  = velmora::test::indexOf (parameters, ID::lfoDepth);
        inline constexpr int feedback  = velmora::test::indexOf (parameters, ID::feedback);
        inline constexpr int lfoShape  = velmora::test::indexOf (parameters, ID::lfoShape);
        inline constexpr int bandwidth = velmora::test::indexOf (parameters, ID::bandwidth);
        inline constexpr int tempoLock = velmora::test::indexOf (parameters, ID::tempoLock);
        inline constexpr int out360    = velmora::test::indexOf (parameters, ID::out360);
        inline constexpr int out720    = velmora::test::indexOf (parameters, ID::out720);
        inline constexpr int out1080   = velmora::test::indexOf (parameters, ID::out1080);
        inline constexpr int out1440   = velmora::test::indexOf (parameters, ID::out1440);
        inline constexpr int color     = velmora::test::indexOf (parameters, ID::color);
        inline constexpr int inGain    = velmora::test::indexOf (parameters, ID::inGain);
        inline constexpr int outGain   = velmora::test::indexOf (parameters, ID::outGain);
    }

    inline constexpr velmora::test::DisplayCase displays[] =
    {
        { Index::lfoSpeed, 1.0f, "10.0" },   { Index::lfoSpeed, 0.0f, "0.0" },     // 0.01 shows with one decimal
        { Index::frequency, 0.0f, "300.0" }, { Index::frequency, 1.0f, "3000.0" },
        { Index::lfoShape, 0.2f, "sine" },   { Index::lfoShape, 0.3f, "tri" },   { Index::lfoShape, 0.5f, "tri" },
        { Index::lfoShape, 0.8f, "rand" },   { Index::lfoShape, 1.0f, "rand" },
        { Index::out360, 0.0f, "0.00" },     { Index::out360, 1.0f, "1.00" },    { Index::tempoLock, 1.0f, "1.00" },
        { Index::color, 0.5f, "0.50" },      { Index::color, 0.25f, "0.25" },
        { Index::inGain, 0.0f, "-20.0" },    { Index::inGain, 1.0f, "20.0" },    { Index::inGain, 0.75f, "10.0" },
        { Index::inGain, 0.499f, "-0.0" },                                        // -0.04 dB keeps its sign
        { Index::outGain, 0.5f, "0.0" },
    };

    inline constexpr velmora::test::TextEntryCase textEntries[] =
    {
        { Index::inGain,    "12.5 dB", 0.8125, "12.5" },     // the unit after the number is ignored
        { Index::inGain,    "   7",    0.675,  "7.0" },      // leading blanks are skipped
        { Index::inGain,    "abc",     0.5,    "0.0" },      // no number reads as 0 dB
        { Index::inGain,    "nan",     0.5,    "0.0" },      // nor do words a number parser might take
        { Index::outGain,   "-inf",    0.5,    "0.0" },
        { Index::inGain,    "50",      1.0,    "20.0" },     // out of range: clamped
        { Index::outGain,   "-1e3",    0.0,    "-20.0" },
        { Index::outGain,   "1e1",     0.75,   "10.0" },
        { Index::frequency, "abc",     0.0,    "300.0" },    // 0 Hz clamps to the bottom of the range
        { Index::frequency, "5000",    1.0,    "3000.0" },
        { Index::lfoSpeed,  "1e2",     1.0,    "10.0" },
        { Index::lfoDepth,  "25",      0.25,   "25.0" },
        { Index::lfoShape,  "tri",     0.5,    "tri" },
        { Index::lfoShape,  "rand",    1.0,    "rand" },
        { Index::lfoShape,  "Tri",     0.0,    "sine" },     // names are case-sensitive
        { Index::lfoShape,  "",        0.0,    "sine" },
        { Index::out360,    "0",       0.0,    "0.00" },
        { Index::out720,    "1",       1.0,    "1.00" },
        { Index::tempoLock, "on",      0.0,    "0.00" },
        { Index::color,     "0.5",     0.5,    "0.50" },
        { Index::color,     "2",       1.0,    "1.00" },
    };

    inline constexpr velmora::test::Layout acceptedLayouts[] = { { 1, 1 }, { 2, 2 } };
    inline constexpr velmora::test::Layout refusedLayouts[] = { { 2, 1 }, { 1, 2 }, { 0, 0 }, { 0, 2 }, { 2, 0 }, { 3, 3 } };

    inline constexpr velmora::test::PluginExpectations expectations
    {
        "quorvex",                  // name
        "quorvexVT",                // tree type
        "",                         // initial preset name
        "Velmora", "Kq7v", 910,     // vendor, unique ID, version
        1, "",                      // programs, each named ""
        2, 2,                       // inputs, outputs
        acceptedLayouts, refusedLayouts, parameters, displays, textEntries,
    };
}
