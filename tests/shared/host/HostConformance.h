#pragma once

#include "tests/shared/host/PluginExpectations.h"

#include "tools/vsthost/VstHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace hosttest
{

std::string pluginPath (const PluginExpectations&);
std::unique_ptr<vsthost::Plugin> loadPlugin (const PluginExpectations&);
std::vector<std::vector<float>> testSignal (int numChannels, int numSamples);

// A fresh instance of the plug-in under test for every test.
class HostConformance : public ::testing::TestWithParam<PluginExpectations>
{
protected:
    void SetUp() override;
    const PluginExpectations& expected() const  { return GetParam(); }

    std::unique_ptr<vsthost::Plugin> plugin;
};

} // namespace hosttest
