#pragma once

// The processor a shared in-process suite runs against: its program is built for one
// plug-in (FOR in tests/CMakeLists.txt), which defines VELMORA_TEST_QUORVEX or
// VELMORA_TEST_ZANDREL.

#if defined (VELMORA_TEST_QUORVEX)
 #include "tests/quorvex/QuorvexTestAccess.h"
 using ProcessorUnderTest = QuorvexAudioProcessor;
 using AccessUnderTest = QuorvexTestAccess;
#elif defined (VELMORA_TEST_ZANDREL)
 #include "tests/zandrel/ZandrelTestAccess.h"
 using ProcessorUnderTest = ZandrelAudioProcessor;
 using AccessUnderTest = ZandrelTestAccess;
#else
 #error "a shared suite is built for one plug-in: FOR <plugin>"
#endif
