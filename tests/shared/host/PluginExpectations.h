#pragma once

// What a host must see of one plug-in. The host-level suites in HostConformance.cpp run
// against every plug-in that supplies one of these.

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace hosttest
{

struct ParameterRow
{
    std::string name;               // the name the host sees (the parameter ID)
    std::string label;
    std::string defaultDisplay;     // display text right after loading
    double defaultNormalised;       // host value right after loading
};

// A text typed into the host for one parameter, and what the plug-in makes of it.
struct TextEntryCase
{
    int index;
    std::string text;
    double normalised;
    std::string display;
};

// A host value and the display text it gives.
struct DisplayCase
{
    int index;
    float normalised;
    std::string display;
};

struct CanDoRow
{
    std::string query;
    int answer;
};

struct PluginExpectations
{
    std::string plugin;             // library name without .so, in VELMORA_PLUGIN_DIR
    std::string name;               // effect name and product string
    std::string vendor;
    int uniqueId;
    int version;                    // effect record version and vendor version
    int numPrograms;
    int numInputs, numOutputs;
    std::vector<std::string> programNames;      // indexed names of programs 0 .. numPrograms-1
    std::vector<ParameterRow> parameters;
    std::vector<TextEntryCase> textEntries;
    std::vector<DisplayCase> displays;
    std::vector<CanDoRow> canDo;
    std::vector<std::pair<int, int>> acceptedLayouts;   // (inputs, outputs)
    std::vector<std::pair<int, int>> refusedLayouts;
};

// The can-do answers both plug-ins give (the framework's wrapper for an effect without MIDI).
std::vector<CanDoRow> effectCanDoRows();

// gtest names and prints each instantiation by the plug-in's name.
inline std::string expectationName (const PluginExpectations& e) { return e.plugin; }
inline void PrintTo (const PluginExpectations& e, std::ostream* os) { *os << e.plugin; }

} // namespace hosttest
