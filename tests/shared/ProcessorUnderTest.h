#pragma once

// The processor a shared in-process suite runs against, with the plug-in's expectations
// (tests/shared/PluginUnderTest.h).

#include "tests/shared/PluginUnderTest.h"

#if defined (VELMORA_TEST_QUORVEX)
 #include "tests/quorvex/QuorvexTestAccess.h"
 using ProcessorUnderTest = QuorvexAudioProcessor;
 using AccessUnderTest = QuorvexTestAccess;
#else
 #include "tests/zandrel/ZandrelTestAccess.h"
 using ProcessorUnderTest = ZandrelAudioProcessor;
 using AccessUnderTest = ZandrelTestAccess;
#endif
