#pragma once

// State chunks as bytes, built and read independently of the plug-ins' own chunk code.
// Plain C++, so that the host-level tests can use it too.

#include "tests/support/Expectations.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace statetest
{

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

// The chunk's XML text with every parameter at its default.
inline std::string defaultXml (const velmora::test::PluginExpectations& plugin)
{
    std::string xml = std::string ("<") + plugin.treeType + ">";

    for (const auto& p : plugin.parameters)
        xml += std::string ("<PARAM id=\"") + p.id + "\" value=\"" + p.chunkText + "\"/>";

    return xml + "</" + plugin.treeType + ">";
}

} // namespace statetest
