// Forced into every C++ file of the 32-bit Windows build, before any JUCE header.
//
// JUCE 7.0.5 gives 32-bit MinGW its own UUIDGetter route for COM interface IDs, and that
// route does not compile (its specialisations in the accessibility code). With JUCE_32BIT
// undefined, JUCE takes the __CRT_UUID_DECL route that 64-bit MinGW uses.
//
// What else JUCE decides from JUCE_32BIT stays as it was:
//  - juce_win32_ComSmartPtr.h: the route above, the one thing meant to change;
//  - juce_intel_SharedCode.h: a CPUID variant for __pic__, which MinGW does not define;
//  - the macOS Objective-C helpers, the FLAC codec (JUCE_USE_FLAC=0) and the VST3 wrapper
//    (not built): not compiled here.
// JUCE_64BIT is never defined on i686, with or without this file, so every test of it
// (pointer_sized_int, CriticalSection storage, the VST wrapper) answers as before.
#pragma once

#include <juce_core/system/juce_TargetPlatform.h>

#if ! JUCE_MINGW || JUCE_64BIT
 #error "This header is for 32-bit MinGW builds only."
#endif

#undef JUCE_32BIT
