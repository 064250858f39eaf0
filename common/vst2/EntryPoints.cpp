// The plug-in's entry points: the framework's wrapper creates the effect, and the effect guard
// stands between it and the host.
#include "common/vst2/EffectGuard.h"

// The wrapper's own entry point, renamed in its source by common/vst2/WrapperEntry.h.
extern "C" AEffect* velmoraWrapperEntryPoint (audioMasterCallback host);

#if defined (_WIN32)
 #define VELMORA_ENTRY_POINT extern "C"   // exported by cmake/windows/VSTPluginMain.def
#else
 #define VELMORA_ENTRY_POINT extern "C" __attribute__ ((visibility ("default")))
#endif

VELMORA_ENTRY_POINT AEffect* VSTPluginMain (audioMasterCallback host);

VELMORA_ENTRY_POINT AEffect* VSTPluginMain (audioMasterCallback host)
{
    return velmora::vst2::guardEffect (velmoraWrapperEntryPoint (host));
}

#if ! defined (_WIN32)
// Older Linux hosts look for "main".
VELMORA_ENTRY_POINT AEffect* velmoraMainEntryPoint (audioMasterCallback host) asm ("main");

VELMORA_ENTRY_POINT AEffect* velmoraMainEntryPoint (audioMasterCallback host)
{
    return VSTPluginMain (host);
}
#endif
