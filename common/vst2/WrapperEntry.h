// Forced into the framework's VST2 wrapper source alone (cmake/VelmoraPlugin.cmake): its entry
// points give way to ours (common/vst2/EntryPoints.cpp), which put the effect guard between the
// host and the effect the wrapper creates.
#pragma once

// The wrapper's VSTPluginMain, under a name of our own, creates the effect for ours.
#define VSTPluginMain velmoraWrapperEntryPoint

#if defined (__linux__)
 // Its "main" (the function main_plugin, under that symbol) yields to ours.
 #pragma weak main_plugin
#elif defined (_WIN32)
 // A DLL exports VSTPluginMain and main alone, both ours (cmake/windows/VSTPluginMain.def).
 #define dllexport unused
#endif
