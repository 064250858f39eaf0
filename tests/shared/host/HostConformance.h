#pragma once

// Host-level suites: what a VST2 host sees of a built plug-in, through the test host. Each
// plug-in runs them with its expectations table (tests/shared/PluginUnderTest.h).

#include "tests/support/Expectations.h"
#include "tests/support/LoadPlugin.h"

#include <gtest/gtest.h>

#include <memory>

namespace hosttest
{

using velmora::test::PluginExpectations;

// A fresh instance of the plug-in under test for every test.
class HostConformance : public ::testing::TestWithParam<PluginExpectations>
{
protected:
    void SetUp() override;
    const PluginExpectations& expected() const  { return GetParam(); }

    std::unique_ptr<vsthost::Plugin> plugin;
};

} // namespace hosttest
