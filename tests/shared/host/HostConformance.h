#pragma once

#include "tests/shared/host/PluginExpectations.h"
#include "tests/support/LoadPlugin.h"

#include <gtest/gtest.h>

#include <memory>

namespace hosttest
{

// A fresh instance of the plug-in under test for every test.
class HostConformance : public ::testing::TestWithParam<PluginExpectations>
{
protected:
    void SetUp() override;
    const PluginExpectations& expected() const  { return GetParam(); }

    std::unique_ptr<vsthost::Plugin> plugin;
};

} // namespace hosttest
