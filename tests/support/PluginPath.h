// Where the build put a plug-in library of this platform (quorvex.so on Linux, quorvex.dll on
// Windows); the test targets define the folder and the suffix.
#pragma once

#include <string>

namespace velmora::test
{
    inline std::string pluginPath (const std::string& name)
    {
        return std::string (VELMORA_PLUGIN_DIR) + "/" + name + VELMORA_PLUGIN_SUFFIX;
    }
}
