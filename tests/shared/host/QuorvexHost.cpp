// quorvex as a host sees it.

#include "tests/shared/host/HostConformance.h"

#include <cmath>

namespace hosttest
{
namespace
{
    // Host value of a plain value on a skewed range, from the range's closed form.
    double skewed (double value, double start, double end, double skew)
    {
        return std::pow ((value - start) / (end - start), skew);
    }

    PluginExpectations quorvex()
    {
        PluginExpectations e;
        e.plugin = "quorvex";
        e.name = "quorvex";
        e.vendor = "Velmora";
        e.uniqueId = vsthost::fourCharCode ("Kq7v");
        e.version = 910;
        e.numPrograms = 1;
        e.numInputs = 2;
        e.numOutputs = 2;
        e.programNames = { "" };

        e.parameters = {
            { "lfospeed",  "",   "1.0",   skewed (1.0, 0.01, 10.0, 0.25) },
            { "frequency", "",   "500.0", skewed (500.0, 300.0, 3000.0, 0.3) },
            { "lfodepth",  "",   "50.0",  0.5 },
            { "feedback",  "",   "50.0",  0.5 },
            { "lfoshape",  "",   "sine",  0.0 },
            { "bandwidth", "",   "1.0",   skewed (1.0, 0.1, 10.0, 0.3) },
            { "tempolock", "",   "0.00",  0.0 },
            { "360out",    "",   "1.00",  1.0 },
            { "720out",    "",   "0.00",  0.0 },
            { "1080out",   "",   "0.00",  0.0 },
            { "1440out",   "",   "0.00",  0.0 },
            { "color",     "",   "0.00",  0.0 },
            { "ingain",    "dB", "0.0",   0.5 },
            { "outgain",   "dB", "0.0",   0.5 },
        };

        e.displays = {
            { 0, 1.0f, "10.0" },   { 0, 0.0f, "0.0" },        // 0.01 shows with one decimal
            { 1, 0.0f, "300.0" },  { 1, 1.0f, "3000.0" },
            { 4, 0.2f, "sine" },   { 4, 0.3f, "tri" },  { 4, 0.5f, "tri" }, { 4, 0.8f, "rand" }, { 4, 1.0f, "rand" },
            { 7, 0.0f, "0.00" },   { 7, 1.0f, "1.00" }, { 6, 1.0f, "1.00" },
            { 11, 0.5f, "0.50" },  { 11, 0.25f, "0.25" },
            { 12, 0.0f, "-20.0" }, { 12, 1.0f, "20.0" }, { 12, 0.75f, "10.0" },
            { 12, 0.499f, "-0.0" },                             // -0.04 dB keeps its sign
            { 13, 0.5f, "0.0" },
        };

        e.textEntries = {
            { 12, "12.5 dB", 0.8125, "12.5" },     // the unit after the number is ignored
            { 12, "   7",    0.675,  "7.0" },      // leading blanks are skipped
            { 12, "abc",     0.5,    "0.0" },      // no number reads as 0 dB
            { 12, "nan",     0.5,    "0.0" },      // nor do words a number parser might take
            { 13, "-inf",    0.5,    "0.0" },
            { 12, "50",      1.0,    "20.0" },     // out of range: clamped
            { 13, "-1e3",    0.0,    "-20.0" },
            { 13, "1e1",     0.75,   "10.0" },
            { 1,  "abc",     0.0,    "300.0" },    // 0 Hz clamps to the bottom of the range
            { 1,  "5000",    1.0,    "3000.0" },
            { 0,  "1e2",     1.0,    "10.0" },
            { 2,  "25",      0.25,   "25.0" },
            { 4,  "tri",     0.5,    "tri" },
            { 4,  "rand",    1.0,    "rand" },
            { 4,  "Tri",     0.0,    "sine" },     // names are case-sensitive
            { 4,  "",        0.0,    "sine" },
            { 7,  "0",       0.0,    "0.00" },
            { 8,  "1",       1.0,    "1.00" },
            { 6,  "on",      0.0,    "0.00" },
            { 11, "0.5",     0.5,    "0.50" },
            { 11, "2",       1.0,    "1.00" },
        };

        e.canDo = effectCanDoRows();
        e.acceptedLayouts = { { 1, 1 }, { 2, 2 } };
        e.refusedLayouts = { { 2, 1 }, { 1, 2 }, { 0, 0 }, { 0, 2 }, { 2, 0 }, { 3, 3 } };
        return e;
    }
}

INSTANTIATE_TEST_SUITE_P (Quorvex, HostConformance, ::testing::Values (quorvex()),
                          [] (const auto& info) { return expectationName (info.param); });

} // namespace hosttest
