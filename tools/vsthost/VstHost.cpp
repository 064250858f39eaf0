/*
 * Loads a VST 2 plug-in library, calls its entry point with hostCallback and keeps the effect
 * record it returns, then wraps the dispatcher, parameter, program, chunk, process and editor
 * calls in typed methods. Calls from the plug-in reach hostCallback, which finds the owning Plugin
 * through the record's resvd1 field, or through a thread-local pointer while the record is still
 * being created, and handleCallback answers them from host state. That state (transport, block
 * size, recorded automation events and callback opcodes) sits under one mutex, shared between the
 * plug-in's callbacks and the host-side setters and getters. Text queries pass a zeroed buffer and
 * read it up to its first zero byte. Every other method needs a successful load first; destruction
 * sends effClose once and then unloads the library.
 */
#include "VstHost.h"

#ifdef _WIN32
 #define WIN32_LEAN_AND_MEAN
 #define NOMINMAX
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

#include <algorithm>
#include <cstring>

namespace vsthost
{

namespace
{
    using EntryPoint = AEffect* (*) (audioMasterCallback);

    // The instance being created: the plug-in calls back before its effect record exists.
    thread_local Plugin* pluginBeingLoaded = nullptr;

    // Once load has stored the Plugin pointer in resvd1, that owner is used from any thread;
    // before then, while the entry point runs and the record may be null or untagged, the
    // thread-local pointer set by load stands in. With no owner at all, only the version query is
    // answered, so a plug-in can still learn the host version.
    VstIntPtr hostCallback (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt)
    {
        Plugin* plugin = nullptr;

        if (effect != nullptr && effect->resvd1 != 0)
            plugin = reinterpret_cast<Plugin*> (effect->resvd1);
        else
            plugin = pluginBeingLoaded;

        if (plugin == nullptr)
            return opcode == audioMasterVersion ? hostVstVersion : 0;

        return plugin->handleCallback (opcode, index, value, ptr, opt);
    }

    // Copies a text the plug-in wrote into a zeroed buffer, never reading past its end.
    std::string textFrom (const char* buffer, size_t size)
    {
        // strnlen stops at size, so a text the plug-in filled to the very end without a terminator
        // is cut at the buffer's end instead of read beyond it.
        return std::string (buffer, strnlen (buffer, size));
    }

    bool isOneOf (const char* text, std::initializer_list<const char*> names)
    {
        return std::any_of (names.begin(), names.end(), [text] (const char* n) { return std::strcmp (text, n) == 0; });
    }

    // Zeroes the whole record, then tags speakers: a single channel gets M; otherwise channel 0
    // gets L and every later one R, e.g. three channels give L, R, R. Only the first eight speaker
    // slots are ever written.
    void fillArrangement (VstSpeakerArrangement& arrangement, int type, int numChannels)
    {
        std::memset (&arrangement, 0, sizeof (arrangement));
        arrangement.type = type;
        arrangement.numChannels = numChannels;

        for (int i = 0; i < std::min (numChannels, 8); ++i)
            arrangement.speakers[i].type = numChannels == 1 ? kSpeakerM : (i == 0 ? kSpeakerL : kSpeakerR);
    }

    constexpr size_t textBufferSize = 256;   // far above what any VST text request may write

    //=== The platform's library loader
   #ifdef _WIN32
    void* openLibrary (const std::string& path, std::string& error)
    {
        // On failure the numeric GetLastError code becomes the message, since no text is fetched
        // for it.
        auto* module = LoadLibraryA (path.c_str());
        if (module == nullptr)
            error = "error " + std::to_string (GetLastError());
        return reinterpret_cast<void*> (module);
    }

    void* findSymbol (void* library, const char* name)
    {
        return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (library), name));
    }

    void closeLibrary (void* library)   { FreeLibrary (static_cast<HMODULE> (library)); }
   #else
    void* openLibrary (const std::string& path, std::string& error)
    {
        // RTLD_NOW resolves all of the library's symbols at load, so an unresolved one fails here
        // rather than at its first call; RTLD_LOCAL keeps its symbols out of the global lookup
        // used by later loads.
        void* library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
        {
            // dlerror can return null, so a fixed text stands in for the message.
            const char* message = dlerror();
            error = message != nullptr ? message : "unknown error";
        }
        return library;
    }

    void* findSymbol (void* library, const char* name)  { return dlsym (library, name); }
    void closeLibrary (void* library)                   { dlclose (library); }
   #endif
}

std::unique_ptr<Plugin> Plugin::load (const std::string& path, std::string* error)
{
    // The message is written only when the caller passed an error pointer. Returning null destroys
    // the half-built Plugin, whose destructor closes any library already opened.
    auto fail = [error] (const std::string& message) -> std::unique_ptr<Plugin>
    {
        if (error != nullptr)
            *error = message;
        return nullptr;
    };

    // The Plugin exists before the library opens, so every failure path below unloads what was
    // opened through its destructor.
    std::unique_ptr<Plugin> plugin (new Plugin());

    std::string loadError;
    plugin->library = openLibrary (path, loadError);
    if (plugin->library == nullptr)
        return fail ("cannot load " + path + ": " + loadError);

    // VSTPluginMain is tried first, then the older export name main.
    auto entry = reinterpret_cast<EntryPoint> (findSymbol (plugin->library, "VSTPluginMain"));
    if (entry == nullptr)
        entry = reinterpret_cast<EntryPoint> (findSymbol (plugin->library, "main"));

    if (entry == nullptr)
        return fail (path + " has no VSTPluginMain");

    // The thread-local pointer is set only around the entry call, so callbacks made during
    // creation reach this Plugin, and cleared afterwards so no later untagged callback on this
    // thread lands on it.
    pluginBeingLoaded = plugin.get();
    plugin->aeffect = entry (hostCallback);
    pluginBeingLoaded = nullptr;

    if (plugin->aeffect == nullptr)
        return fail (path + " gave no instance");

    // Clearing aeffect before failing also keeps the destructor from sending effClose to the
    // record.
    if (plugin->aeffect->magic != kEffectMagic)
    {
        plugin->aeffect = nullptr;  // not an effect record: do not call into it
        return fail (path + " returned a record without the effect magic");
    }

    // From here on hostCallback finds this Plugin through the record itself, whatever thread calls
    // back.
    plugin->aeffect->resvd1 = reinterpret_cast<VstIntPtr> (plugin.get());
    return plugin;
}

// effClose is sent at most once, guarded by closed, and before the library is unloaded, since the
// dispatcher's code lives in that library.
Plugin::~Plugin()
{
    if (aeffect != nullptr && ! closed)
    {
        closed = true;
        aeffect->dispatcher (aeffect, effClose, 0, 0, nullptr, 0.0f);
    }

    if (library != nullptr)
        closeLibrary (library);
}

// No null check: every wrapper that goes through here needs a successful load.
VstIntPtr Plugin::dispatch (int opcode, int index, VstIntPtr value, void* ptr, float opt)
{
    return aeffect->dispatcher (aeffect, opcode, index, value, ptr, opt);
}

//==============================================================================
VstIntPtr Plugin::handleCallback (int opcode, int index, VstIntPtr value, void* ptr, float opt)
{
    // The lock serialises callbacks from several plug-in threads with the host-side accessors.
    // Every opcode is recorded before it is answered, unhandled ones included.
    std::lock_guard<std::mutex> guard (lock);
    opcodes.push_back (opcode);

    switch (opcode)
    {
        case audioMasterVersion:        return hostVstVersion;
        case audioMasterAutomate:       events.push_back ({ HostEvent::Kind::automate, index, opt }); return 0;
        case audioMasterBeginEdit:      events.push_back ({ HostEvent::Kind::beginEdit, index, 0.0f }); return 0;
        case audioMasterEndEdit:        events.push_back ({ HostEvent::Kind::endEdit, index, 0.0f }); return 0;
        // During creation aeffect is still null, so the query answers 0.
        case audioMasterCurrentId:      return aeffect != nullptr ? aeffect->uniqueID : 0;
        case audioMasterSizeWindow:     return 1;
        // The sample rate is truncated to an integer, e.g. 44100.5 gives 44100.
        case audioMasterGetSampleRate:  return (VstIntPtr) currentTransport.sampleRate;
        case audioMasterGetBlockSize:   return blockSize;
        case audioMasterGetCurrentProcessLevel: return kVstProcessLevelRealtime;
        case audioMasterGetVendorVersion: return 1;

        // Returns 0, meaning no time info, unless the transport asks for it. timeInfo is a member,
        // so the returned pointer stays valid after the callback, until the next time query
        // overwrites it.
        case audioMasterGetTime:
        {
            if (! currentTransport.provideTimeInfo)
                return 0;

            timeInfo = {};
            timeInfo.samplePos = currentTransport.samplePos;
            timeInfo.sampleRate = currentTransport.sampleRate;
            timeInfo.ppqPos = currentTransport.ppqPos;
            timeInfo.tempo = currentTransport.tempo;
            timeInfo.timeSigNumerator = currentTransport.timeSigNumerator;
            timeInfo.timeSigDenominator = currentTransport.timeSigDenominator;
            timeInfo.flags = currentTransport.flags;
            return reinterpret_cast<VstIntPtr> (&timeInfo);
        }

        case audioMasterGetVendorString:
            std::strncpy (static_cast<char*> (ptr), "Velmora test host", kVstMaxVendorStrLen - 1);
            return 1;

        case audioMasterGetProductString:
            std::strncpy (static_cast<char*> (ptr), "vsthost", kVstMaxProductStrLen - 1);
            return 1;

        // Three answers: 1 for the listed supported features, -1 for the ones refused outright, 0
        // for anything else and for a null query.
        case audioMasterCanDo:
        {
            auto* what = static_cast<const char*> (ptr);
            if (what == nullptr)
                return 0;

            if (isOneOf (what, { "sendVstTimeInfo", "sizeWindow", "supplyIdle" }))
                return 1;

            if (isOneOf (what, { "sendVstEvents", "sendVstMidiEvent", "receiveVstEvents", "receiveVstMidiEvent",
                                 "offline", "openFileSelector", "closeFileSelector", "shellCategory" }))
                return -1;

            return 0;
        }

        default:
            break;
    }

    // These two notifications fall through the switch and are acknowledged with 1 without any
    // action.
    if (opcode == audioMasterIOChanged || opcode == audioMasterUpdateDisplay)
        return 1;

    return 0;
}

//==============================================================================
std::string Plugin::effectName()
{
    // The buffer is zeroed so that whatever the plug-in leaves unwritten reads as the end of the
    // text.
    char buffer[textBufferSize] {};
    dispatch (effGetEffectName, 0, 0, buffer);
    return textFrom (buffer, sizeof (buffer));
}

std::string Plugin::vendorString()
{
    char buffer[textBufferSize] {};
    dispatch (effGetVendorString, 0, 0, buffer);
    return textFrom (buffer, sizeof (buffer));
}

std::string Plugin::productString()
{
    char buffer[textBufferSize] {};
    dispatch (effGetProductString, 0, 0, buffer);
    return textFrom (buffer, sizeof (buffer));
}

int Plugin::vendorVersion()     { return (int) dispatch (effGetVendorVersion); }
int Plugin::vstVersion()        { return (int) dispatch (effGetVstVersion); }
int Plugin::category()          { return (int) dispatch (effGetPlugCategory); }

int Plugin::canDo (const std::string& what)
{
    // The plug-in's raw answer is returned unchanged, so the caller sees its 1, 0 or -1 directly.
    return (int) dispatch (effCanDo, 0, 0, const_cast<char*> (what.c_str()));
}

//==============================================================================
std::string Plugin::parameterName (int index)
{
    char buffer[textBufferSize] {};
    dispatch (effGetParamName, index, 0, buffer);
    return textFrom (buffer, sizeof (buffer));
}

std::string Plugin::parameterLabel (int index)
{
    char buffer[textBufferSize] {};
    dispatch (effGetParamLabel, index, 0, buffer);
    return textFrom (buffer, sizeof (buffer));
}

std::string Plugin::parameterDisplay (int index)
{
    char buffer[textBufferSize] {};
    dispatch (effGetParamDisplay, index, 0, buffer);
    return textFrom (buffer, sizeof (buffer));
}

// Parameters go through the record's own function pointers, not the dispatcher.
float Plugin::getParameter (int index)                  { return aeffect->getParameter (aeffect, index); }
void Plugin::setParameter (int index, float value)      { aeffect->setParameter (aeffect, index, value); }

bool Plugin::setParameterFromText (int index, const std::string& text)
{
    return dispatch (effString2Parameter, index, 0, const_cast<char*> (text.c_str())) != 0;
}

bool Plugin::canBeAutomated (int index)                 { return dispatch (effCanBeAutomated, index) != 0; }

//==============================================================================
int Plugin::program()                  { return (int) dispatch (effGetProgram); }
// The program number travels in value, not index, as effSetProgram takes it.
void Plugin::setProgram (int index)    { dispatch (effSetProgram, 0, index); }

std::string Plugin::programName()
{
    char buffer[textBufferSize] {};
    dispatch (effGetProgramName, 0, 0, buffer);
    return textFrom (buffer, sizeof (buffer));
}

void Plugin::setProgramName (const std::string& name)
{
    dispatch (effSetProgramName, 0, 0, const_cast<char*> (name.c_str()));
}

// A zero reply, which a plug-in gives for a program it has no name for, becomes nullopt rather
// than an empty text.
std::optional<std::string> Plugin::programNameIndexed (int index)
{
    char buffer[textBufferSize] {};
    if (dispatch (effGetProgramNameIndexed, index, 0, buffer) == 0)
        return std::nullopt;

    return textFrom (buffer, sizeof (buffer));
}

//==============================================================================
bool Plugin::setSpeakerArrangement (int numInputChannels, int numOutputChannels)
{
    // Channel counts map to layouts: 0 empty, 1 mono, 2 stereo, anything more user-defined, e.g.
    // (2, 6) gives stereo in and user-defined out.
    auto typeFor = [] (int n)
    {
        return n == 0 ? kSpeakerArrEmpty : n == 1 ? kSpeakerArrMono : n == 2 ? kSpeakerArrStereo : kSpeakerArrUserDefined;
    };
    return setSpeakerArrangement (typeFor (numInputChannels), numInputChannels, typeFor (numOutputChannels), numOutputChannels);
}

bool Plugin::setSpeakerArrangement (int inType, int inChannels, int outType, int outChannels)
{
    VstSpeakerArrangement in, out;
    fillArrangement (in, inType, inChannels);
    fillArrangement (out, outType, outChannels);
    // The input arrangement's address goes in value and the output's in ptr; both are locals,
    // valid only for this call.
    return dispatch (effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr> (&in), &out) != 0;
}

std::optional<std::pair<int, int>> Plugin::speakerArrangement()
{
    // The plug-in writes pointers to arrangements it owns; only their channel counts are read,
    // straight away.
    VstSpeakerArrangement* in = nullptr;
    VstSpeakerArrangement* out = nullptr;

    // A zero reply or either pointer left null counts as no arrangement.
    if (dispatch (effGetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr> (&in), &out) == 0
        || in == nullptr || out == nullptr)
        return std::nullopt;

    return std::make_pair (in->numChannels, out->numChannels);
}

namespace
{
    // The record is zeroed so fields the plug-in leaves unset read as empty texts and zero flags.
    std::optional<PinProperties> pinProperties (Plugin& plugin, int opcode, int index)
    {
        VstPinProperties raw;
        std::memset (&raw, 0, sizeof (raw));

        if (plugin.dispatch (opcode, index, 0, &raw) == 0)
            return std::nullopt;

        PinProperties result;
        result.label = textFrom (raw.label, sizeof (raw.label));
        result.shortLabel = textFrom (raw.shortLabel, sizeof (raw.shortLabel));
        result.flags = raw.flags;
        result.arrangementType = raw.arrangementType;
        return result;
    }
}

std::optional<PinProperties> Plugin::inputProperties (int index)    { return pinProperties (*this, effGetInputProperties, index); }
std::optional<PinProperties> Plugin::outputProperties (int index)   { return pinProperties (*this, effGetOutputProperties, index); }

//==============================================================================
std::vector<std::uint8_t> Plugin::getChunk (bool onlyCurrentProgram)
{
    // The plug-in owns the returned block; its bytes are copied into the vector at once.
    void* data = nullptr;
    const auto size = dispatch (effGetChunk, onlyCurrentProgram ? 1 : 0, 0, &data);

    // A non-positive size or a null pointer both give an empty vector.
    if (size <= 0 || data == nullptr)
        return {};

    auto* bytes = static_cast<const std::uint8_t*> (data);
    return { bytes, bytes + size };
}

VstIntPtr Plugin::setChunk (const std::vector<std::uint8_t>& data, bool onlyCurrentProgram)
{
    // The plug-in may keep the pointer only for the duration of the call.
    auto copy = data;
    // The size goes in value; an empty vector passes a null pointer rather than the address of no
    // data.
    return dispatch (effSetChunk, onlyCurrentProgram ? 1 : 0, (VstIntPtr) copy.size(),
                     copy.empty() ? nullptr : copy.data());
}

//==============================================================================
void Plugin::setSampleRate (float rate)
{
    {
        // The host's copy is updated under the lock, which is released before dispatching: a
        // callback during the call, such as a sample-rate query, then sees the new value, and the
        // non-recursive mutex cannot deadlock against handleCallback.
        std::lock_guard<std::mutex> guard (lock);
        currentTransport.sampleRate = rate;
    }
    dispatch (effSetSampleRate, 0, 0, nullptr, rate);
}

void Plugin::setBlockSize (int size)
{
    {
        std::lock_guard<std::mutex> guard (lock);
        blockSize = size;
    }
    dispatch (effSetBlockSize, 0, size);
}

// effMainsChanged with value 1 resumes and with 0 suspends.
void Plugin::resume()                            { dispatch (effMainsChanged, 0, 1); }
void Plugin::suspend()                           { dispatch (effMainsChanged, 0, 0); }
VstIntPtr Plugin::setBypass (bool shouldBypass)  { return dispatch (effSetBypass, 0, shouldBypass ? 1 : 0); }
VstIntPtr Plugin::tailSize()                     { return dispatch (effGetTailSize); }

// The transport advances only after processing and only when it is set to advance with a positive
// rate. The lock is taken after the call, so callbacks made during processing do not deadlock.
void Plugin::processReplacing (float** inputs, float** outputs, int numSamples)
{
    aeffect->processReplacing (aeffect, inputs, outputs, numSamples);

    std::lock_guard<std::mutex> guard (lock);
    if (currentTransport.advance && currentTransport.sampleRate > 0.0)
    {
        currentTransport.samplePos += numSamples;
        // Beats added are seconds times tempo over 60, e.g. 512 samples at 48000 Hz and 120 bpm
        // add 512 / 48000 × 2 ≈ 0.0213.
        currentTransport.ppqPos += numSamples / currentTransport.sampleRate * currentTransport.tempo / 60.0;
    }
}

// The length comes from the first channel, so every input channel needs at least that many
// samples; no channels gives zero samples. Outputs are separate zero-filled buffers, and channels
// is replaced by them, so its channel count becomes numOutputChannels.
void Plugin::process (std::vector<std::vector<float>>& channels, int numOutputChannels)
{
    const size_t numSamples = channels.empty() ? 0 : channels.front().size();

    std::vector<std::vector<float>> outputs ((size_t) numOutputChannels, std::vector<float> (numSamples, 0.0f));
    std::vector<float*> in, out;

    for (auto& c : channels)
        in.push_back (c.data());
    for (auto& c : outputs)
        out.push_back (c.data());

    processReplacing (in.data(), out.data(), (int) numSamples);
    channels = std::move (outputs);
}

//==============================================================================
std::optional<EditorRect> Plugin::editorRect()
{
    // The plug-in sets this to a rectangle it owns; left null, no size is known.
    ERect* rect = nullptr;
    dispatch (effEditGetRect, 0, 0, &rect);

    if (rect == nullptr)
        return std::nullopt;

    return EditorRect { rect->top, rect->left, rect->bottom, rect->right };
}

// Any non-zero reply counts as the editor having opened in the given parent.
bool Plugin::openEditor (void* parentWindow)    { return dispatch (effEditOpen, 0, 0, parentWindow) != 0; }
void Plugin::closeEditor()                      { dispatch (effEditClose); }
void Plugin::editorIdle()                       { dispatch (effEditIdle); }

//==============================================================================
void Plugin::setTransport (const Transport& t)
{
    // Accessors copy under the lock, so a caller never holds references into state that callbacks
    // may change.
    std::lock_guard<std::mutex> guard (lock);
    currentTransport = t;
}

Transport Plugin::transport() const
{
    std::lock_guard<std::mutex> guard (lock);
    return currentTransport;
}

std::vector<HostEvent> Plugin::hostEvents() const
{
    std::lock_guard<std::mutex> guard (lock);
    return events;
}

// Only the automation events are cleared; the opcode log keeps growing.
void Plugin::clearHostEvents()
{
    std::lock_guard<std::mutex> guard (lock);
    events.clear();
}

std::vector<int> Plugin::callbackOpcodes() const
{
    std::lock_guard<std::mutex> guard (lock);
    return opcodes;
}

} // namespace vsthost
