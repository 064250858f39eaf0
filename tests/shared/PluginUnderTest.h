#pragma once

// The plug-in a shared suite runs against: its program is built for one plug-in (FOR in
// tests/CMakeLists.txt), which defines VELMORA_TEST_QUORVEX or VELMORA_TEST_ZANDREL. The
// other plug-in is there too, as what this one must not take for its own.

#include "tests/quorvex/QuorvexExpectations.h"
#include "tests/zandrel/ZandrelExpectations.h"

#if defined (VELMORA_TEST_QUORVEX)
 namespace pluginUnderTest = quorvex::test;
 namespace otherPlugin = zandrel::test;
#elif defined (VELMORA_TEST_ZANDREL)
 namespace pluginUnderTest = zandrel::test;
 namespace otherPlugin = quorvex::test;
#else
 #error "a shared suite is built for one plug-in: FOR <plugin>"
#endif
