#pragma once

// The shape of a plug-in's expectations table (tests/quorvex/QuorvexExpectations.h,
// tests/zandrel/ZandrelExpectations.h): what its parameter, state and host tests expect of
// it, written once. Plain C++, so that the host-level tests, which link no JUCE, read it too.

#include <cstddef>
#include <ostream>
#include <string_view>

namespace velmora::test
{
    // A table's rows, as the tables hand them around.
    template <typename Row>
    struct Rows
    {
        template <std::size_t size>
        constexpr Rows (const Row (&rows)[size]) : first (rows), count (size) {}

        constexpr const Row* begin() const                      { return first; }
        constexpr const Row* end() const                        { return first + count; }
        constexpr std::size_t size() const                      { return count; }
        constexpr bool empty() const                            { return count == 0; }
        constexpr const Row& operator[] (std::size_t i) const   { return first[i]; }

        const Row* first;
        std::size_t count;
    };

    // The host's step count of a continuous parameter.
    inline constexpr int continuous = 0x7fffffff;

    struct ParameterExpectation
    {
        const char* id;             // also its name as the host shows it
        const char* label;
        float start, end, interval, skew;
        float defaultValue;
        int numSteps;               // continuous, or the number of values it takes
        const char* defaultText;    // its display text at the default
        const char* chunkText;      // the default as the state chunk writes it
    };

    // True when the table's IDs are these names, in this order.
    template <std::size_t size>
    constexpr bool idsAre (Rows<ParameterExpectation> parameters, const char* const (&names)[size])
    {
        if (parameters.size() != size)
            return false;

        for (std::size_t i = 0; i < size; ++i)
            if (std::string_view (parameters[i].id) != names[i])
                return false;

        return true;
    }

    // A parameter's host index by ID; -1 for none.
    constexpr int indexOf (Rows<ParameterExpectation> parameters, std::string_view id)
    {
        for (std::size_t i = 0; i < parameters.size(); ++i)
            if (id == parameters[i].id)
                return (int) i;

        return -1;
    }

    // A host value and the display text it gives.
    struct DisplayCase
    {
        int index;
        float normalised;
        const char* display;
    };

    // A text typed into the host for one parameter, and what the plug-in makes of it.
    struct TextEntryCase
    {
        int index;
        const char* text;
        double normalised;
        const char* display;
    };

    struct Layout
    {
        int inputs, outputs;
    };

    struct PluginExpectations
    {
        const char* name;               // library, effect and product name; the legacy preset's tag
        const char* treeType;           // the parameter tree's type and the state chunk's root tag
        const char* initialPresetName;  // before any legacy preset is loaded
        const char* vendor;
        char uniqueId[5];               // four characters
        int version;                    // effect record version and vendor version
        int numPrograms;
        const char* programName;        // every program's
        int numInputs, numOutputs;
        Rows<Layout> acceptedLayouts, refusedLayouts;
        Rows<ParameterExpectation> parameters;     // in host index order
        Rows<DisplayCase> displays;
        Rows<TextEntryCase> textEntries;

        constexpr int indexOf (std::string_view id) const   { return velmora::test::indexOf (parameters, id); }

        // The row of an ID the table holds.
        constexpr const ParameterExpectation& parameter (std::string_view id) const   { return parameters[(std::size_t) indexOf (id)]; }
    };

    // gtest prints a table by its plug-in's name.
    inline void PrintTo (const PluginExpectations& e, std::ostream* os)   { *os << e.name; }
}
