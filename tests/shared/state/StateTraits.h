#pragma once

// What the state chunk of each plug-in must hold, from the plug-ins' parameter tables.
// Plain C++ so that the host-level tests can use it too.

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace statetest
{

struct ParameterRow
{
    std::string id;
    float start, end, defaultValue;
    float skew;
    std::string defaultText;    // "value" of a chunk taken at defaults
};

struct PluginTraits
{
    std::string plugin;         // library and legacy tag
    std::string rootTag;
    std::string otherRootTag;   // the other plug-in's
    std::string otherLegacyTag;
    std::string initialPresetName;
    std::vector<ParameterRow> parameters;

    int indexOf (const std::string& id) const
    {
        for (size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].id == id)
                return (int) i;

        return -1;
    }

    // The chunk's XML text with every parameter at its default.
    std::string defaultXml() const
    {
        std::string xml = "<" + rootTag + ">";

        for (const auto& p : parameters)
            xml += "<PARAM id=\"" + p.id + "\" value=\"" + p.defaultText + "\"/>";

        return xml + "</" + rootTag + ">";
    }
};

inline PluginTraits quorvexTraits()
{
    return { "quorvex", "quorvexVT", "zandrelVT", "zandrel", "",
             {
                 { "lfospeed",  0.01f, 10.0f,   1.0f,   0.25f, "1" },
                 { "frequency", 300.0f, 3000.0f, 500.0f, 0.3f, "500" },
                 { "lfodepth",  0.0f, 100.0f,   50.0f,  1.0f,  "50" },
                 { "feedback",  0.0f, 100.0f,   50.0f,  1.0f,  "50" },
                 { "lfoshape",  0.0f, 2.0f,     0.0f,   1.0f,  "0" },
                 { "bandwidth", 0.1f, 10.0f,    1.0f,   0.3f,  "1" },
                 { "tempolock", 0.0f, 1.0f,     0.0f,   1.0f,  "0" },
                 { "360out",    0.0f, 1.0f,     1.0f,   1.0f,  "1" },
                 { "720out",    0.0f, 1.0f,     0.0f,   1.0f,  "0" },
                 { "1080out",   0.0f, 1.0f,     0.0f,   1.0f,  "0" },
                 { "1440out",   0.0f, 1.0f,     0.0f,   1.0f,  "0" },
                 { "color",     0.0f, 1.0f,     0.0f,   1.0f,  "0" },
                 { "ingain",    -20.0f, 20.0f,  0.0f,   1.0f,  "0" },
                 { "outgain",   -20.0f, 20.0f,  0.0f,   1.0f,  "0" },
             } };
}

inline PluginTraits zandrelTraits()
{
    return { "zandrel", "zandrelVT", "quorvexVT", "quorvex", "no preset",
             {
                 { "midgain",   -12.0f, 12.0f, 0.0f, 1.0f, "0" },
                 { "sidegain",  -12.0f, 12.0f, 0.0f, 1.0f, "0" },
                 { "color",     0.0f, 1.0f,    0.0f, 1.0f, "0" },
                 { "ingain",    -20.0f, 20.0f, 0.0f, 1.0f, "0" },
                 { "outgain",   -20.0f, 20.0f, 0.0f, 1.0f, "0" },
                 { "direction", 0.0f, 1.0f,    0.0f, 1.0f, "0" },
             } };
}

inline void PrintTo (const PluginTraits& traits, std::ostream* os)  { *os << traits.plugin; }

// A chunk around an XML text: "VC2!", the length field (the text's length unless given),
// the text and a zero byte.
inline std::vector<unsigned char> makeChunk (const std::string& xml, std::optional<long long> lengthField = {})
{
    const auto length = (unsigned long long) lengthField.value_or ((long long) xml.size());
    std::vector<unsigned char> chunk { 0x56, 0x43, 0x32, 0x21 };

    for (int i = 0; i < 4; ++i)
        chunk.push_back ((unsigned char) (length >> (8 * i)));

    chunk.insert (chunk.end(), xml.begin(), xml.end());
    chunk.push_back (0);
    return chunk;
}

// The XML text of a chunk (its length field taken as it stands).
inline std::string xmlOf (const std::vector<unsigned char>& chunk)
{
    if (chunk.size() < 9)
        return {};

    const auto length = (size_t) chunk[4] | (size_t) chunk[5] << 8 | (size_t) chunk[6] << 16 | (size_t) chunk[7] << 24;
    return std::string (chunk.begin() + 8, chunk.begin() + 8 + (long) std::min (length, chunk.size() - 8));
}

} // namespace statetest
