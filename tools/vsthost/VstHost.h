#pragma once

// A small VST2 host for tests and for use by hand: loads a plug-in library, answers the
// plug-in's host callback and wraps the dispatcher in typed calls.
// Plain C++ on our interface headers; no JUCE.

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vsthost
{

// What the host callback was told, in the order it happened.
struct HostEvent
{
    enum class Kind { automate, beginEdit, endEdit };

    Kind kind;
    int index;
    float value;    // the automated value; 0 for begin/end edit

    bool operator== (const HostEvent& other) const
    {
        return kind == other.kind && index == other.index && value == other.value;
    }
};

// The transport the host reports through audioMasterGetTime.
struct Transport
{
    bool provideTimeInfo = true;    // false: audioMasterGetTime answers nullptr
    double tempo = 120.0;
    double sampleRate = 44100.0;
    double samplePos = 0.0;
    double ppqPos = 0.0;
    int timeSigNumerator = 4;
    int timeSigDenominator = 4;
    int flags = kVstTempoValid | kVstPpqPosValid | kVstTimeSigValid | kVstTransportPlaying;
    bool advance = true;            // samplePos and ppqPos move on after each process call
};

struct PinProperties
{
    std::string label;
    std::string shortLabel;
    int flags = 0;
    int arrangementType = 0;
};

struct EditorRect
{
    int top = 0, left = 0, bottom = 0, right = 0;

    int width() const   { return right - left; }
    int height() const  { return bottom - top; }
};

class Plugin
{
public:
    // Loads the library and creates one instance. Returns nullptr and fills `error` on failure
    // (no library, no entry point, or the entry point gave no instance).
    static std::unique_ptr<Plugin> load (const std::string& path, std::string* error = nullptr);

    // Closes the instance (effClose) and unloads the library.
    ~Plugin();

    Plugin (const Plugin&) = delete;
    Plugin& operator= (const Plugin&) = delete;

    AEffect* effect() const noexcept    { return aeffect; }

    // Raw dispatcher call.
    VstIntPtr dispatch (int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);

    //=== The effect record
    int magic() const           { return aeffect->magic; }
    int uniqueId() const        { return aeffect->uniqueID; }
    int version() const         { return aeffect->version; }
    int flags() const           { return (int) aeffect->flags; }
    bool hasFlag (int flag) const { return (flags() & flag) != 0; }
    int numPrograms() const     { return aeffect->numPrograms; }
    int numParams() const       { return aeffect->numParams; }
    int numInputs() const       { return aeffect->numInputs; }
    int numOutputs() const      { return aeffect->numOutputs; }
    int initialDelay() const    { return (int) aeffect->initialDelay; }

    //=== Identity
    std::string effectName();
    std::string vendorString();
    std::string productString();
    int vendorVersion();
    int vstVersion();
    int category();
    int canDo (const std::string& what);

    //=== Parameters
    std::string parameterName (int index);
    std::string parameterLabel (int index);
    std::string parameterDisplay (int index);
    float getParameter (int index);
    void setParameter (int index, float normalisedValue);
    // effString2Parameter: true if the plug-in took the text.
    bool setParameterFromText (int index, const std::string& text);
    bool canBeAutomated (int index);

    //=== Programs
    int program();
    void setProgram (int index);
    std::string programName();
    void setProgramName (const std::string& name);
    // effGetProgramNameIndexed; nullopt when the plug-in refuses the index.
    std::optional<std::string> programNameIndexed (int index);

    //=== Channel layout
    // Builds a mono or stereo arrangement for each side (type from the channel count).
    bool setSpeakerArrangement (int numInputChannels, int numOutputChannels);
    // Sends arrangements as given (for inconsistent type/count requests).
    bool setSpeakerArrangement (int inType, int inChannels, int outType, int outChannels);
    // effGetSpeakerArrangement: channel counts of input and output; nullopt if refused.
    std::optional<std::pair<int, int>> speakerArrangement();
    std::optional<PinProperties> inputProperties (int index);
    std::optional<PinProperties> outputProperties (int index);

    //=== State
    std::vector<std::uint8_t> getChunk (bool onlyCurrentProgram = false);
    VstIntPtr setChunk (const std::vector<std::uint8_t>& data, bool onlyCurrentProgram = false);

    //=== Processing
    void setSampleRate (float rate);
    void setBlockSize (int size);
    void resume();      // effMainsChanged 1
    void suspend();     // effMainsChanged 0
    VstIntPtr setBypass (bool shouldBypass);
    VstIntPtr tailSize();
    void processReplacing (float** inputs, float** outputs, int numSamples);
    // In place over per-channel buffers of equal length (one per input; outputs written back
    // into the same vectors, extra outputs appended).
    void process (std::vector<std::vector<float>>& channels, int numOutputChannels);

    //=== Editor
    std::optional<EditorRect> editorRect();
    bool openEditor (void* parentWindow);
    void closeEditor();
    void editorIdle();

    //=== Host side
    void setTransport (const Transport& t);
    Transport transport() const;
    std::vector<HostEvent> hostEvents() const;
    void clearHostEvents();
    // The opcodes of every callback the plug-in made (for diagnostics).
    std::vector<int> callbackOpcodes() const;

    // Answers of the host callback, public so the C entry can reach them.
    VstIntPtr handleCallback (int opcode, int index, VstIntPtr value, void* ptr, float opt);

private:
    Plugin() = default;

    void* library = nullptr;
    AEffect* aeffect = nullptr;
    bool closed = false;

    mutable std::mutex lock;
    Transport currentTransport;
    int blockSize = 1024;
    VstTimeInfo timeInfo {};
    std::vector<HostEvent> events;
    std::vector<int> opcodes;
};

// The host's VST version, as the plug-in learns it through audioMasterVersion.
constexpr int hostVstVersion = 2400;

// Four-character code as VST stores it (first character in the most significant byte).
constexpr int fourCharCode (const char (&c)[5])
{
    return (int) (((unsigned) (unsigned char) c[0] << 24) | ((unsigned) (unsigned char) c[1] << 16)
                  | ((unsigned) (unsigned char) c[2] << 8) | (unsigned) (unsigned char) c[3]);
}

} // namespace vsthost
