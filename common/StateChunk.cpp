#include "common/StateChunk.h"
#include "common/NumericText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace velmora
{
    namespace
    {
        constexpr juce::uint32 chunkMagic = 0x21324356;   // "VC2!" in little-endian order

        const juce::Identifier childType ("PARAM");
        const juce::Identifier idProperty ("id");
        const juce::Identifier valueProperty ("value");

        int indexOfFirstChildWithId (const juce::ValueTree& tree, const juce::String& id)
        {
            for (int i = 0; i < tree.getNumChildren(); ++i)
                if (tree.getChild (i).getProperty (idProperty).toString() == id)
                    return i;

            return -1;
        }

        // The value the audio path reads.
        float plainValue (const juce::RangedAudioParameter& parameter)
        {
            if (auto* floatParameter = dynamic_cast<const juce::AudioParameterFloat*> (&parameter))
                return floatParameter->get();

            return parameter.convertFrom0to1 (parameter.getValue());
        }

        // The normalised value whose plain value comes closest to `plain`: the direct mapping
        // can miss a value that a neighbouring one reaches exactly, so a restore would not give
        // back what was saved. Some values (a default, for instance) no normalised value reaches.
        float normalisedFor (const juce::RangedAudioParameter& parameter, float plain)
        {
            const auto direct = parameter.convertTo0to1 (plain);
            auto best = direct;
            auto bestDistance = std::abs (parameter.convertFrom0to1 (direct) - plain);
            auto below = direct;
            auto above = direct;

            for (int step = 0; step < 8 && bestDistance > 0.0f; ++step)
            {
                below = std::nextafter (below, 0.0f);
                above = std::nextafter (above, 1.0f);

                for (auto candidate : { below, above })
                {
                    const auto distance = std::abs (parameter.convertFrom0to1 (candidate) - plain);

                    if (distance < bestDistance)
                    {
                        best = candidate;
                        bestDistance = distance;
                    }
                }
            }

            return best;
        }

        // The XML reader keeps every copy of a repeated attribute, the tree reads the first and
        // the XML writer writes the last; only the first, the one that is read, is kept.
        void removeRepeatedProperties (juce::ValueTree tree)
        {
            // Identifiers are pooled: one address per name.
            std::unordered_set<const void*> seen;
            std::vector<juce::Identifier> names;

            for (int i = 0; i < tree.getNumProperties(); ++i)
            {
                const auto name = tree.getPropertyName (i);

                if (seen.insert (name.getCharPointer().getAddress()).second)
                    names.push_back (name);
            }

            if ((int) names.size() < tree.getNumProperties())
            {
                std::vector<juce::var> firstValues;

                for (const auto& name : names)
                    firstValues.push_back (tree.getProperty (name));

                tree.removeAllProperties (nullptr);

                for (size_t i = 0; i < names.size(); ++i)
                    tree.setProperty (names[i], firstValues[i], nullptr);
            }

            for (auto child : tree)
                removeRepeatedProperties (child);
        }

        // Floating-point properties are written as chunkNumberText, everything else as the
        // framework writes it.
        void writeNumbersAsChunkText (const juce::ValueTree& tree, juce::XmlElement& xml)
        {
            for (int i = 0; i < tree.getNumProperties(); ++i)
            {
                const auto name = tree.getPropertyName (i);
                const auto& value = tree.getProperty (name);

                if (value.isDouble())
                    xml.setAttribute (name, chunkNumberText ((double) value));
            }

            auto* childXml = xml.getFirstChildElement();

            for (int i = 0; i < tree.getNumChildren() && childXml != nullptr; ++i)
            {
                writeNumbersAsChunkText (tree.getChild (i), *childXml);
                childXml = childXml->getNextElement();
            }
        }
    }

    juce::String chunkNumberText (double value)
    {
        char text[64];
        const auto result = std::to_chars (text, text + sizeof (text), value, std::chars_format::general, 20);
        return juce::String (text, (size_t) (result.ptr - text));
    }

    namespace
    {
        bool hasLongExponent (const juce::var& value)
        {
            std::string bytes (value.toString().toRawUTF8());
            return value.isString() && capLongExponents (bytes);
        }
    }

    double leadingNumber (const juce::var& value)
    {
        return value.isString() ? leadingNumber (value.toString()) : (double) value;
    }

    float restoredPlainValue (const juce::var& value, const juce::NormalisableRange<float>& range)
    {
        auto number = leadingNumber (value);

        if (std::isnan (number))
            number = 0.0;

        return (float) juce::jlimit ((double) range.start, (double) range.end, number);
    }

    float legacyNormalisedValue (double value)
    {
        if (std::isnan (value))
            value = 0.0;

        return (float) juce::jlimit (0.0, 1.0, value);
    }

    void writeXmlChunk (const juce::XmlElement& xml, juce::MemoryBlock& dest)
    {
        {
            juce::MemoryOutputStream out (dest, false);
            out.writeInt ((int) chunkMagic);
            out.writeInt (0);
            xml.writeTo (out, juce::XmlElement::TextFormat().singleLine().withoutHeader());
            out.writeByte (0);
        }

        const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) dest.getSize() - 9);
        dest.copyFrom (&length, 4, sizeof (length));
    }

    bool isWellFormedUtf8 (const char* text, size_t numBytes)
    {
        auto* bytes = reinterpret_cast<const unsigned char*> (text);
        size_t i = 0;

        while (i < numBytes)
        {
            const auto lead = bytes[i];

            if (lead < 0x80)
            {
                ++i;
                continue;
            }

            size_t numExtra;
            unsigned char secondMin = 0x80, secondMax = 0xbf;

            if (lead >= 0xc2 && lead <= 0xdf)       numExtra = 1;
            else if (lead >= 0xe0 && lead <= 0xef)  { numExtra = 2; if (lead == 0xe0) secondMin = 0xa0; if (lead == 0xed) secondMax = 0x9f; }
            else if (lead >= 0xf0 && lead <= 0xf4)  { numExtra = 3; if (lead == 0xf0) secondMin = 0x90; if (lead == 0xf4) secondMax = 0x8f; }
            else                                    return false;

            if (numExtra >= numBytes - i)
                return false;

            if (bytes[i + 1] < secondMin || bytes[i + 1] > secondMax)
                return false;

            for (size_t k = 2; k <= numExtra; ++k)
                if ((bytes[i + k] & 0xc0) != 0x80)
                    return false;

            i += numExtra + 1;
        }

        return true;
    }

    int xmlNestingBound (const char* text, size_t numBytes)
    {
        int count = 0;

        for (size_t i = 0; i < numBytes; ++i)
            if (text[i] == '>' && (i == 0 || text[i - 1] != '/'))
                ++count;

        return count;
    }

    bool hasProcessingInstructionInside (const char* text, size_t numBytes)
    {
        const std::string_view xml (text, numBytes);
        size_t i = 0;

        // Before the root element: blanks, the declaration, other processing instructions and
        // comments, as the parser skips them.
        for (;;)
        {
            while (i < numBytes && (xml[i] == ' ' || xml[i] == '\t' || xml[i] == '\r' || xml[i] == '\n'))
                ++i;

            const auto isInstruction = xml.compare (i, 2, "<?") == 0;

            if (! isInstruction && xml.compare (i, 4, "<!--") != 0)
                break;

            const auto end = xml.find (isInstruction ? "?>" : "-->", i + 2);

            if (end == std::string_view::npos)
                return false;

            i = end + (isInstruction ? 2 : 3);
        }

        return xml.find ("<?", i) != std::string_view::npos;
    }

    std::unique_ptr<juce::XmlElement> readXmlChunk (const void* data, int sizeInBytes)
    {
        if (data == nullptr || sizeInBytes <= 8)
            return {};

        auto* bytes = static_cast<const char*> (data);

        if (juce::ByteOrder::littleEndianInt (bytes) != chunkMagic)
            return {};

        const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

        if (length <= 0)
            return {};

        // A length beyond the data is cut to the bytes present; the text ends at a zero byte.
        auto* text = bytes + 8;
        const auto numBytes = ::strnlen (text, (size_t) juce::jmin (length, sizeInBytes - 8));

        // The framework's text and XML code steps over a broken UTF-8 sequence without
        // looking, past the end of the text; such a text cannot be decoded, so it is ignored.
        if (numBytes == 0 || ! isWellFormedUtf8 (text, numBytes))
            return {};

        // The framework's parser recurses once per level, expands the entities a document type
        // declares without limit, and never gets past a processing instruction followed by
        // text inside an element: such a text would overflow the stack or hang the host. None
        // of them belongs in a chunk.
        if (xmlNestingBound (text, numBytes) > maxChunkNestingBound
             || juce::String (juce::CharPointer_UTF8 (text), juce::CharPointer_UTF8 (text + numBytes)).containsIgnoreCase ("<!DOCTYPE")
             || hasProcessingInstructionInside (text, numBytes))
            return {};

        return juce::parseXML (juce::String::fromUTF8 (text, (int) numBytes));
    }

    //==============================================================================
    StateChunk::StateChunk (juce::AudioProcessorValueTreeState& stateToUse,
                            juce::String& presetNameToUse,
                            const juce::String& legacyTagToUse,
                            int numLegacyParametersToUse)
        : state (stateToUse),
          presetName (presetNameToUse),
          legacyTag (legacyTagToUse),
          numLegacyParameters (numLegacyParametersToUse)
    {
    }

    juce::Array<juce::RangedAudioParameter*> StateChunk::parameters() const
    {
        juce::Array<juce::RangedAudioParameter*> result;

        for (auto* parameter : state.processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                result.add (ranged);

        return result;
    }

    void StateChunk::putChildrenInIndexOrder()
    {
        int position = 0;

        for (auto* parameter : parameters())
        {
            const auto index = indexOfFirstChildWithId (state.state, parameter->paramID);

            if (index >= position)
                state.state.moveChild (index, position++, nullptr);
        }

        childrenInIndexOrder = true;
    }

    void StateChunk::write (juce::MemoryBlock& dest)
    {
        if (! childrenInIndexOrder)
            putChildrenInIndexOrder();

        auto tree = state.copyState();

        // The tree holds what the parameter state last copied, rounded through the normalised
        // range; the chunk carries the values the parameters have now.
        for (auto* parameter : parameters())
        {
            auto index = indexOfFirstChildWithId (tree, parameter->paramID);

            if (index < 0)
            {
                juce::ValueTree child (childType);
                child.setProperty (idProperty, parameter->paramID, nullptr);
                tree.appendChild (child, nullptr);
                index = tree.getNumChildren() - 1;
            }

            auto child = tree.getChild (index);
            const auto plain = plainValue (*parameter);

            if (! child.hasProperty (valueProperty) || (float) leadingNumber (child.getProperty (valueProperty)) != plain)
                child.setProperty (valueProperty, (double) plain, nullptr);
        }

        if (auto xml = tree.createXml())
        {
            writeNumbersAsChunkText (tree, *xml);
            writeXmlChunk (*xml, dest);
        }
    }

    StateChunk::Restored StateChunk::restore (const juce::XmlElement& xml)
    {
        const auto& tag = xml.getTagName();

        if (tag.equalsIgnoreCase (legacyTag))
        {
            restoreLegacy (xml);
            return Restored::legacyPreset;
        }

        if (tag.equalsIgnoreCase (state.state.getType().toString()))
        {
            restoreCurrent (xml);
            return Restored::currentForm;
        }

        return Restored::nothing;
    }

    void StateChunk::restoreLegacy (const juce::XmlElement& xml)
    {
        presetName = xml.getStringAttribute ("presetName");

        const auto& all = state.processor.getParameters();

        // Normalised values, without telling the host.
        for (int i = 0; i < juce::jmin (numLegacyParameters, all.size()); ++i)
        {
            auto* parameter = all.getUnchecked (i);
            parameter->setValue (legacyNormalisedValue (leadingNumber (xml.getStringAttribute (parameter->getName (1024)))));
        }
    }

    void StateChunk::restoreCurrent (const juce::XmlElement& xml)
    {
        auto tree = juce::ValueTree::fromXml (xml);

        if (! tree.isValid())
            return;

        removeRepeatedProperties (tree);

        const auto list = parameters();
        std::vector<juce::ValueTree> connected;

        // Each parameter belongs to the first child with its ID; one is appended where none is.
        for (auto* parameter : list)
        {
            const auto index = indexOfFirstChildWithId (tree, parameter->paramID);

            if (index >= 0)
            {
                connected.push_back (tree.getChild (index));
            }
            else
            {
                juce::ValueTree child (childType);
                child.setProperty (idProperty, parameter->paramID, nullptr);
                tree.appendChild (child, nullptr);
                connected.push_back (child);
            }
        }

        // Only parameters whose value changes are set, through the host-notifying path.
        for (size_t i = 0; i < connected.size(); ++i)
        {
            auto* parameter = list.getUnchecked ((int) i);
            const auto& child = connected[i];

            if (! child.hasProperty (valueProperty))
            {
                // The default is known only in normalised form.
                if (parameter->getValue() != parameter->getDefaultValue())
                    parameter->setValueNotifyingHost (parameter->getDefaultValue());

                continue;
            }

            const auto& range = parameter->getNormalisableRange();
            const auto target = range.snapToLegalValue (restoredPlainValue (child.getProperty (valueProperty), range));
            const auto current = plainValue (*parameter);

            if (target == current)
                continue;

            const auto normalised = normalisedFor (*parameter, target);

            if (parameter->convertFrom0to1 (normalised) != current)
                parameter->setValueNotifyingHost (normalised);
        }

        // When the tree is connected, the parameter state sets each parameter whose child's
        // "value" differs from its own copy; make them agree so nothing is set twice. A text
        // that already agrees is kept as it came, unless the framework could not read it safely.
        for (size_t i = 0; i < connected.size(); ++i)
        {
            auto& child = connected[i];
            const auto current = state.getRawParameterValue (list.getUnchecked ((int) i)->paramID)->load();
            const auto& text = child.getProperty (valueProperty);

            if (! child.hasProperty (valueProperty)
                 || (float) leadingNumber (text) != current
                 || hasLongExponent (text))
                child.setProperty (valueProperty, (double) current, nullptr);
        }

        // Later children with a parameter's ID stay in the tree, but must not take over the
        // parameter: their IDs are blank while the tree is connected.
        std::vector<std::pair<juce::ValueTree, juce::var>> blanked;

        for (int i = 0; i < tree.getNumChildren(); ++i)
        {
            auto child = tree.getChild (i);
            const auto& id = child.getProperty (idProperty);

            if (state.getParameter (id.toString()) != nullptr
                && std::find (connected.begin(), connected.end(), child) == connected.end())
            {
                blanked.emplace_back (child, id);
                child.setProperty (idProperty, juce::String(), nullptr);
            }
        }

        state.replaceState (tree);

        // The parameter state listens to its tree through a private base; putting the IDs
        // back must not reach it.
        auto* stateListener = (juce::ValueTree::Listener*) &state;

        for (auto& [child, id] : blanked)
            child.setPropertyExcludingListener (stateListener, idProperty, id, nullptr);

        childrenInIndexOrder = true;
    }
}
