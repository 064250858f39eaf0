#pragma once

// A built plug-in of this platform loaded through the test host, as a host loads it. A
// library that does not load fails the test, with the loader's reason.

#include "tests/support/PluginPath.h"
#include "tools/vsthost/VstHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace velmora::test
{
    inline std::unique_ptr<vsthost::Plugin> loadPlugin (const std::string& name)
    {
        std::string error;
        auto plugin = vsthost::Plugin::load (pluginPath (name), &error);
        EXPECT_NE (plugin, nullptr) << name << ": " << error;
        return plugin;
    }
}
