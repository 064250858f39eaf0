// VST 2.4 interface for the JUCE wrapper and our test host: Debian's fst headers,
// with the gaps that real hosts hit corrected on top.
//
// fst leaves some opcodes and flags as placeholders (unique dummy numbers or 0) and
// declares two structs smaller than hosts and JUCE expect. The placeholders are renamed
// away before fst.h is read, and the real values and layouts are declared after it.
#pragma once

#ifndef FST2VST
 #define FST2VST 1
#endif

#define effSetBypass                fst_placeholder_effSetBypass
#define effGetTailSize              fst_placeholder_effGetTailSize
#define effGetNumMidiInputChannels  fst_placeholder_effGetNumMidiInputChannels
#define effGetNumMidiOutputChannels fst_placeholder_effGetNumMidiOutputChannels
#define effKeysRequired             fst_placeholder_effKeysRequired
#define audioMasterIOChanged        fst_placeholder_audioMasterIOChanged
#define audioMasterVendorSpecific   fst_placeholder_audioMasterVendorSpecific
#define audioMasterUpdateDisplay    fst_placeholder_audioMasterUpdateDisplay
#define kVstPinIsActive             fst_placeholder_kVstPinIsActive
#define kVstPinIsStereo             fst_placeholder_kVstPinIsStereo
#define kVstPinUseSpeaker           fst_placeholder_kVstPinUseSpeaker
#define VstPinProperties            fst_placeholder_VstPinProperties
#define VstSpeakerArrangement       fst_placeholder_VstSpeakerArrangement

#if defined(__GNUC__)
 #pragma GCC diagnostic push
 #pragma GCC diagnostic ignored "-Wcpp"
 #pragma GCC diagnostic ignored "-Wpedantic"
#endif
#include <pluginterfaces/fst/fst.h>
#if defined(__GNUC__)
 #pragma GCC diagnostic pop
#endif

#undef effSetBypass
#undef effGetTailSize
#undef effGetNumMidiInputChannels
#undef effGetNumMidiOutputChannels
#undef effKeysRequired
#undef audioMasterIOChanged
#undef audioMasterVendorSpecific
#undef audioMasterUpdateDisplay
#undef kVstPinIsActive
#undef kVstPinIsStereo
#undef kVstPinUseSpeaker
#undef VstPinProperties
#undef VstSpeakerArrangement

enum
{
    effSetBypass                = 44,
    effGetTailSize              = 52,
    effGetNumMidiInputChannels  = 78,
    effGetNumMidiOutputChannels = 79,
    effKeysRequired             = 57
};

// Host opcodes keep fst's enum type, which JUCE's wrapper stores them in.
static const AudioMasterOpcodesX audioMasterIOChanged      = (AudioMasterOpcodesX) 13;
static const AudioMasterOpcodesX audioMasterVendorSpecific = (AudioMasterOpcodesX) 35;
static const AudioMasterOpcodesX audioMasterUpdateDisplay  = (AudioMasterOpcodesX) 42;

enum
{
    kVstPinIsActive   = 1 << 0,
    kVstPinIsStereo   = 1 << 1,
    kVstPinUseSpeaker = 1 << 2
};

// The 48 reserved bytes matter: JUCE writes a terminated short label of
// kVstMaxShortLabelLen + 1 bytes, and hosts allocate the full record.
typedef struct VstPinProperties
{
    char label[64];
    VstInt32 flags;
    VstInt32 arrangementType;
    char shortLabel[8];
    char future[48];
} VstPinProperties;

// Eight speakers in place, as JUCE sizes its own copies (it only adds room beyond eight).
typedef struct VstSpeakerArrangement
{
    VstInt32 type;
    VstInt32 numChannels;
    VstSpeakerProperties speakers[8];
} VstSpeakerArrangement;
