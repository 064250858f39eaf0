#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The state chunk both plug-ins give the host: the parameter tree as one line of XML in the
// framework's chunk wrapper, and, when restoring, the older preset element as well.
namespace velmora
{
    /** Text of a number in a chunk: general notation with up to 20 significant digits,
        locale-independent ("500", "0.5", "0.0099999997764825820923").
    */
    juce::String chunkNumberText (double value);

    /** leadingNumber of a property: of its text, or the number it holds. */
    double leadingNumber (const juce::var& value);

    /** The plain value a restored "value" property asks for: its leading number (0 when there
        is none, and for NaN), held within the range; infinities end at the range's ends.
    */
    float restoredPlainValue (const juce::var& value, const juce::NormalisableRange<float>& range);

    /** The normalised value a legacy attribute gives: NaN reads as 0; held within 0..1. */
    float legacyNormalisedValue (double value);

    /** Writes "VC2!", the text length, the element as one line of UTF-8 without declaration,
        and a zero byte, replacing the whole block.
    */
    void writeXmlChunk (const juce::XmlElement& xml, juce::MemoryBlock& dest);

    /** The element of a chunk, or nullptr when the wrapper is wrong or the text isn't XML.
        The text is min (length field, bytes present) bytes, ending early at a zero byte; one
        that is not well-formed UTF-8, may nest deeper than maxChunkNestingBound, declares a
        document type or has a processing instruction inside counts as no XML.
    */
    std::unique_ptr<juce::XmlElement> readXmlChunk (const void* data, int sizeInBytes);

    /** An upper bound of the element nesting the framework's parser can reach in the text: it
        goes one level deeper only at a '>' that ends a start tag, and such a '>' never follows
        '/', so this counts every other '>'. Each element with content adds 2 (its own tree: 2).
    */
    int xmlNestingBound (const char* text, size_t numBytes);

    /** The largest bound a chunk may have: far above any real chunk, far below a stack's limit. */
    constexpr int maxChunkNestingBound = 256;

    /** True when a processing instruction ("<?") follows the root element's start: the framework's
        parser never finishes on one followed by text. The declaration may lead the text.
    */
    bool hasProcessingInstructionInside (const char* text, size_t numBytes);

    /** True when the bytes are well-formed UTF-8 (RFC 3629: no overlong forms, no surrogates). */
    bool isWellFormedUtf8 (const char* text, size_t numBytes);

    /** Saves and restores one processor's parameter state. */
    class StateChunk
    {
    public:
        /** legacyTag and numLegacyParameters describe the older preset element; presetName
            receives its name.
        */
        StateChunk (juce::AudioProcessorValueTreeState& state,
                    juce::String& presetName,
                    const juce::String& legacyTag,
                    int numLegacyParameters);

        /** The current parameter values and everything else the tree holds. */
        void write (juce::MemoryBlock& dest);

        /** What a restore did. A legacy preset sets the parameters without telling anyone:
            neither the host nor the editor's controls hear of it.
        */
        enum class Restored
        {
            nothing,
            legacyPreset,
            currentForm
        };

        /** Restores a legacy preset element or the current form; anything else is ignored. */
        Restored restore (const juce::XmlElement& xml);

    private:
        void restoreLegacy (const juce::XmlElement& xml);
        void restoreCurrent (const juce::XmlElement& xml);
        void putChildrenInIndexOrder();
        juce::Array<juce::RangedAudioParameter*> parameters() const;

        juce::AudioProcessorValueTreeState& state;
        juce::String& presetName;
        const juce::String legacyTag;
        const int numLegacyParameters;

        /** The framework creates the first tree's children in alphabetical order of their IDs;
            they are put in parameter order before the first chunk is written.
        */
        bool childrenInIndexOrder = false;

        JUCE_DECLARE_NON_COPYABLE (StateChunk)
    };
}
