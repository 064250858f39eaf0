// The state chunk of one plug-in, in process: the test is built once per plug-in.

#include "tests/shared/ProcessorUnderTest.h"
#include "tests/shared/state/ChunkBytes.h"
#include "tests/support/ParameterSetting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string_view>

using statetest::defaultXml;
using statetest::makeChunk;
using statetest::xmlOf;
using velmora::test::setNormalised;
using Chunk = std::vector<unsigned char>;

namespace
{
    // Expectations for the plug-in this binary is built for. otherPlugin supplies the second
    // plug-in, whose tags this one must reject.
    const auto& plugin = pluginUnderTest::expectations;

    // The tags the cases build texts from.
    const std::string legacyTag = plugin.name;
    // The root element of current-form chunks. legacyTag, the plug-in name, is the root of legacy
    // presets, which carry the values as attributes.
    const std::string rootTag = plugin.treeType;
    const std::string otherRootTag = otherPlugin::expectations.treeType;
    const std::string otherLegacyTag = otherPlugin::expectations.name;

    // Records what the plug-in wrapper would pass on to the host as automation.
    struct AutomationRecorder : juce::AudioProcessorListener
    {
        // Keeps every notification in order, repeats included, so a test can check that a
        // parameter was announced only once.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override  { indices.push_back (index); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        // The same indices as a set, for comparing which parameters changed regardless of order or
        // repeats.
        std::set<int> changed() const  { return { indices.begin(), indices.end() }; }

        std::vector<int> indices;
    };

    // The plain value of a normalised one, from the range's closed form.
    double closedFormPlain (const velmora::test::ParameterExpectation& row, double normalised)
    {
        // Example: a range from 0 to 1 with skew 0.5 and normalised 0.25 gives 0.25 squared,
        // 0.0625. With skew 1 the mapping is linear.
        return row.start + (row.end - row.start) * std::pow (normalised, 1.0 / row.skew);
    }

    // Each test gets a fresh processor, with the access object and the recorder attached to it for
    // the test's whole lifetime.
    class StateChunkTest : public ::testing::Test
    {
    protected:
        // The listener is added before the test body runs, so every notification that
        // setStateInformation sends is recorded. The destructor body removes it while processor
        // still exists.
        StateChunkTest()   { processor.addListener (&automation); }
        ~StateChunkTest() override  { processor.removeListener (&automation); }

        int numParameters() const  { return (int) plugin.parameters.size(); }
        int indexOf (const char* id) const  { return plugin.indexOf (id); }

        // Copies the bytes getStateInformation writes into a vector, so whole chunks can be
        // compared byte for byte with makeChunk output.
        Chunk getChunk()
        {
            juce::MemoryBlock block;
            processor.getStateInformation (block);
            auto* bytes = static_cast<const unsigned char*> (block.getData());
            return { bytes, bytes + block.getSize() };
        }

        void setChunk (const Chunk& chunk)
        {
            processor.setStateInformation (chunk.data(), (int) chunk.size());
        }

        // Wraps the text in the chunk header, with the length field set to the text's length, and
        // appends the trailing zero byte.
        void setChunkXml (const std::string& xml)   { setChunk (makeChunk (xml)); }

        // Reads the parameter object's current value in plain units, not normalised.
        float value (int index) const   { return inside.parameterObjects[(size_t) index]->get(); }

        std::vector<float> values() const
        {
            std::vector<float> result;

            for (int i = 0; i < numParameters(); ++i)
                result.push_back (value (i));

            return result;
        }

        // A state away from the defaults, with a legacy preset name: the first parameter at
        // 0.8, every other one at the lower end of its range.
        void moveAwayFromDefaults()
        {
            // Only the first parameter is named. The legacy tests below show that a missing
            // attribute reads as normalised 0, so every other parameter lands at its lower end.
            processor.restoreStateFromXml (*juce::parseXML ("<" + legacyTag + " presetName=\"kept\" "
                                                            + plugin.parameters[0].id + "=\"0.8\"/>"));
            // Drops the notifications this restore sent, so later checks see only those caused by
            // the case under test.
            automation.indices.clear();
        }

        // The whole parameter tree as XML. Comparing it also catches a rejected chunk that added
        // or changed non-parameter children.
        std::string treeText() const  { return processor.parameters.state.toXmlString().toStdString(); }

        // A current-form text with one "value" per parameter (the defaults unless given).
        std::string currentXml (const std::map<std::string, std::string>& texts = {}) const
        {
            std::string xml = "<" + rootTag + ">";

            for (const auto& p : plugin.parameters)
            {
                // IDs missing from texts fall back to chunkText, the same default text defaultXml
                // writes, so currentXml() with no map matches defaultXml (plugin).
                auto found = texts.find (p.id);
                xml += "<PARAM id=\"" + std::string (p.id) + "\" value=\"" + (found != texts.end() ? found->second : p.chunkText) + "\"/>";
            }

            return xml + "</" + rootTag + ">";
        }

        ProcessorUnderTest processor;
        // Declared after processor because it is built from it. Members are constructed in
        // declaration order.
        AccessUnderTest inside { processor };
        AutomationRecorder automation;
    };
}

//==============================================================================
TEST (ChunkNumberText, GeneralNotationWithTwentySignificantDigits)
{
    // Floats widened to double print their full binary value to twenty significant digits. Values
    // that are exact drop their trailing zeros, as 3000.0f gives "3000".
    const std::pair<double, const char*> cases[] = {
        { 500.0, "500" }, { 0.5, "0.5" }, { -20.0, "-20" }, { 0.0, "0" },
        { (double) 0.01f, "0.0099999997764825820923" },
        { (double) 0.3f, "0.30000001192092895508" },
        { (double) 3000.0f, "3000" },
    };

    for (const auto& [number, text] : cases)
        EXPECT_EQ (velmora::chunkNumberText (number), juce::String (text)) << number;
}

TEST (ChunkText, WellFormedUtf8)
{
    // Each text is checked with an explicit size, so the empty text and texts cut inside a
    // sequence are judged by length rather than by a terminating zero.
    const std::pair<std::string, bool> cases[] = {
        { "", true }, { "<a b=\"c\"/>", true },
        { "\xc3\xa9", true }, { "\xe2\x82\xac", true }, { "\xf0\x9f\x8e\xb5", true },
        { "\xff", false }, { "\x80", false },                              // no lead byte
        { "\xc3", false }, { "\xe2\x82", false }, { "ab\xf0\x9f\x8e", false },  // cut short
        { "a\xc3\x28", false },                                            // not a continuation
        { "\xc0\xaf", false }, { "\xe0\x80\xaf", false },                   // overlong
        { "\xed\xa0\x80", false }, { "\xf4\x90\x80\x80", false },            // surrogate, beyond U+10FFFF
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (velmora::isWellFormedUtf8 (text.data(), text.size()), expected) << ::testing::PrintToString (text);
}

TEST (ChunkText, NestingBoundCountsEveryClosingBracketNotAfterSlash)
{
    // The quoted ">" in the fourth row counts because it follows a quote mark, not a slash. In
    // "<a><b/></a>", the first and last ">" count and the one after the slash does not, which
    // gives 2.
    const std::pair<std::string, int> cases[] = {
        { "<a/>", 0 }, { "<a><b/></a>", 2 }, { "<a x=\"/>\"/>", 0 }, { "<a x=\">\"/>", 1 },
        { "<a><b><c></c></b></a>", 6 }, { ">", 1 },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (velmora::xmlNestingBound (text.data(), text.size()), expected) << text;
}

TEST_F (StateChunkTest, DeepOrSelfMultiplyingTextsAreIgnored)
{
    // Builds depth opening x tags followed by depth closing ones. withExtra puts the text before
    // the first PARAM in a chunk that sets ingain to 9.
    auto nested = [] (int depth)
    {
        std::string inner;

        for (int i = 0; i < depth; ++i)   inner += "<x>";
        for (int i = 0; i < depth; ++i)   inner += "</x>";

        return inner;
    };

    auto withExtra = [&] (const std::string& extra)
    {
        auto xml = currentXml ({ { "ingain", "9" } });
        return xml.insert (xml.find ("<PARAM"), extra);
    };

    // Deep enough for any real chunk: read, and written back.
    setChunkXml (withExtra (nested (100)));
    EXPECT_EQ (value (indexOf ("ingain")), 9.0f);
    auto writtenNested = nested (100);
    // The writer turns the innermost empty element into a self-closing one, so the expected text
    // replaces the first "<x></x>" with "<x/>".
    writtenNested.replace (writtenNested.find ("<x></x>"), 7, "<x/>");
    EXPECT_NE (xmlOf (getChunk()).find (writtenNested), std::string::npos);

    // The state after the accepted 100-deep chunk, which every rejected case below must leave
    // untouched.
    const auto before = values();
    const auto treeBefore = treeText();

    // 200 deep is rejected although 100 is read. In the last case entity a expands to 8 b and each
    // b to 8 c, so 64 copies of c's text.
    const std::pair<const char*, std::string> cases[] = {
        { "nested 200 deep", withExtra (nested (200)) },
        { "nested 100000 deep", withExtra (nested (100000)) },
        { "unclosed 100000 deep", withExtra (nested (100000).substr (0, 300000)) },
        { "processing instruction followed by text", withExtra ("<x><?pi?>text</x>") },
        { "entity expansion", "<!DOCTYPE q [<!ENTITY a \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY b \"&c;&c;&c;&c;&c;&c;&c;&c;\">"
                              "<!ENTITY c \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\">]>" + withExtra ("<n v=\"&a;\"/>") },
    };

    for (const auto& [name, xml] : cases)
    {
        setChunkXml (xml);

        // ingain is 9 in every case as well, so the tree comparison is what shows that no extra
        // element was stored.
        EXPECT_EQ (values(), before) << name;
        EXPECT_EQ (treeText(), treeBefore) << name;
    }
}

TEST_F (StateChunkTest, ChunkAtDefaultsIsExactBytes)
{
    // A fresh processor's chunk equals the header, the default text and the zero byte exactly,
    // with no declaration or whitespace.
    EXPECT_EQ (getChunk(), makeChunk (defaultXml (plugin)));
    EXPECT_EQ (inside.presetName.toStdString(), plugin.initialPresetName);
}

TEST_F (StateChunkTest, RoundTripRestoresEveryParameterAndAutomatesOnlyChangedOnes)
{
    for (int i = 0; i < numParameters(); ++i)
        setNormalised (processor, i, 0.13f + 0.061f * (float) i);

    const auto saved = getChunk();
    const auto savedValues = values();

    std::set<int> changed;

    // Only even indices are moved. Only those whose value really changed are recorded, since a
    // stepped parameter can land on the step it already held.
    for (int i = 0; i < numParameters(); i += 2)
    {
        const auto before = value (i);
        setNormalised (processor, i, 0.97f - 0.05f * (float) i);

        if (value (i) != before)
            changed.insert (i);
    }

    // Keeps the test from passing with nothing to check.
    ASSERT_FALSE (changed.empty());
    automation.indices.clear();

    setChunk (saved);

    EXPECT_EQ (values(), savedValues);
    EXPECT_EQ (automation.changed(), changed);
    // Equal sizes mean each changed parameter was announced exactly once, and the set comparison
    // means no unchanged one was announced.
    EXPECT_EQ (automation.indices.size(), changed.size());
    EXPECT_EQ (getChunk(), saved);
}

TEST_F (StateChunkTest, ChunkCarriesCurrentValuesRightAfterAChange)
{
    const auto ingain = indexOf ("ingain");
    // The chunk must hold the new value immediately after the change, written in short general
    // form as "10".
    setNormalised (processor, ingain, 0.75f);   // 10 dB

    EXPECT_NE (xmlOf (getChunk()).find ("<PARAM id=\"ingain\" value=\"10\"/>"), std::string::npos);
}

TEST_F (StateChunkTest, BadChunksChangeNothing)
{
    // Starting from non-default values and the preset name "kept" exposes any case that wrongly
    // resets or renames.
    moveAwayFromDefaults();

    const auto valuesBefore = values();
    const auto treeBefore = treeText();
    const auto presetNameBefore = inside.presetName;

    const auto good = makeChunk (currentXml ({ { "ingain", "7" } }));
    auto wrongByteOrder = good;
    // Reverses only the four magic bytes. The length field and the text stay valid.
    std::reverse (wrongByteOrder.begin(), wrongByteOrder.begin() + 4);
    // The length field matches the cut text, so only the XML itself is incomplete.
    const auto cutShort = makeChunk (currentXml().substr (0, currentXml().size() / 2));

    // makeChunk stores the low four bytes of the length, so -1 and INT_MIN give fields that are
    // huge when read unsigned and negative when read as a signed 32-bit int. "A longer root tag"
    // checks that a prefix match is not enough.
    const std::pair<const char*, Chunk> cases[] = {
        { "one byte", Chunk (good.begin(), good.begin() + 1) },
        { "eight bytes", Chunk (good.begin(), good.begin() + 8) },
        { "magic in the wrong byte order", wrongByteOrder },
        { "length 0", makeChunk (currentXml(), 0) },
        { "length -1", makeChunk (currentXml(), -1) },
        { "length INT_MIN", makeChunk (currentXml(), std::numeric_limits<int>::min()) },
        { "text cut short", cutShort },
        { "not XML", makeChunk ("hello, world") },
        { "empty element soup", makeChunk ("<<>>") },
        { "broken UTF-8 at the end of the data", makeChunk ("<" + rootTag + ">\xff", 1000) },
        { "broken UTF-8 inside", makeChunk (currentXml ({ { "ingain", "7\xc3(" } })) },
        { "zero byte inside the tag", makeChunk ("<" + rootTag.substr (0, 3) + std::string (1, '\0') + rootTag + "/>") },
        { "the other plug-in's chunk", makeChunk ("<" + otherRootTag + "><PARAM id=\"ingain\" value=\"7\"/></" + otherRootTag + ">") },
        { "the other plug-in's legacy preset", makeChunk ("<" + otherLegacyTag + " presetName=\"x\" ingain=\"1\"/>") },
        { "a longer root tag", makeChunk ("<" + rootTag + "x><PARAM id=\"ingain\" value=\"7\"/></" + rootTag + "x>") },
    };

    for (const auto& [name, chunk] : cases)
    {
        setChunk (chunk);

        EXPECT_EQ (values(), valuesBefore) << name;
        EXPECT_EQ (treeText(), treeBefore) << name;
        EXPECT_EQ (inside.presetName, presetNameBefore) << name;
        // A rejected chunk must also send no notification.
        EXPECT_TRUE (automation.indices.empty()) << name;
    }
}

TEST_F (StateChunkTest, LengthFieldIsCutToTheBytesPresent)
{
    const auto ingain = indexOf ("ingain");

    // Longer than the data: the whole text (and its zero byte) is read.
    setChunk (makeChunk (currentXml ({ { "ingain", "7" } }), 100000));
    // The field far exceeds the data, yet the text is still read: reading stops at the bytes
    // present.
    EXPECT_EQ (value (ingain), 7.0f);

    // Shorter than the data: only that many bytes are parsed.
    const auto xml = currentXml ({ { "ingain", "-3" } });
    // A field equal to the text's length stops before "<trailing garbage", so the data parses even
    // though the full bytes would not.
    setChunk (makeChunk (xml + "<trailing garbage", (long long) xml.size()));
    EXPECT_EQ (value (ingain), -3.0f);
}

TEST_F (StateChunkTest, LegacyPresetSetsNormalisedValuesWithoutAutomation)
{
    // Starting away from the defaults shows that each case sets every parameter, not only the one
    // it names.
    moveAwayFromDefaults();

    // Every attribute at 0.5, except the ones each case gives.
    struct Case { const char* name; std::string tag; const char* id; const char* text; double normalised; };
    // The normalised column is the expected clamped reading: above 1 gives 1, below 0 gives 0, no
    // number or NaN gives 0, infinity gives 1, a huge negative exponent gives 0, and a leading
    // number is read up to the first character that is not part of it.
    const Case cases[] = {
        { "lower-case tag",    legacyTag,  "ingain", "0.25", 0.25 },
        { "capital tag",       juce::String (legacyTag).toUpperCase().toStdString(), "ingain", "1", 1.0 },
        { "missing attribute", legacyTag,  "ingain", nullptr, 0.0 },
        { "above 1",           legacyTag,  "ingain", "1.5", 1.0 },
        { "below 0",           legacyTag,  "ingain", "-0.5", 0.0 },
        { "no number",         legacyTag,  "ingain", "loud", 0.0 },
        { "NaN",               legacyTag,  "ingain", "nan", 0.0 },
        { "infinity",          legacyTag,  "ingain", "inf", 1.0 },
        { "minus infinity",    legacyTag,  "ingain", "-inf", 0.0 },
        { "long exponent",     legacyTag,  "color",  "1e-4294967296", 0.0 },
        { "leading number",    legacyTag,  "color",  "0.75abc", 0.75 },
    };

    for (const auto& c : cases)
    {
        std::string xml = "<" + c.tag + " presetName=\"" + c.name + "\"";

        for (const auto& p : plugin.parameters)
        {
            const bool isCase = std::string_view (p.id) == c.id;

            // The missing-attribute case leaves the attribute out entirely rather than writing it
            // empty.
            if (isCase && c.text == nullptr)
                continue;

            xml += " " + std::string (p.id) + "=\"" + (isCase ? std::string (c.text) : "0.5") + "\"";
        }

        setChunkXml (xml + "/>");

        for (int i = 0; i < numParameters(); ++i)
        {
            const auto& row = plugin.parameters[(size_t) i];
            const auto normalised = std::string_view (row.id) == c.id ? c.normalised : 0.5;
            auto plain = closedFormPlain (row, normalised);

            // The stepped parameters all sit at 0.5: the shape's middle step of 1, and the
            // switches' upper step, as 0.5 rounds up.
            if (row.interval > 0.0f)
                plain = 1.0;

            // The tolerance scales with the range, for example 0.004 for a range from -20 to 20.
            EXPECT_NEAR (value (i), plain, 1e-4 * (row.end - row.start)) << c.name << ": " << row.id;
            EXPECT_TRUE (std::isfinite (value (i))) << c.name << ": " << row.id;
        }

        // The presetName attribute becomes the preset name. Each case uses its own name, so a
        // stale name would show.
        EXPECT_EQ (inside.presetName, juce::String (c.name));
        // Importing a legacy preset sends no notification even though values change from case to
        // case.
        EXPECT_TRUE (automation.indices.empty()) << c.name;
    }

    // The next chunk carries the imported values (of the last case).
    EXPECT_NE (xmlOf (getChunk()).find ("<PARAM id=\"color\" value=\"0.75\"/>"), std::string::npos);
}

TEST_F (StateChunkTest, LegacyPresetWithoutNameGivesEmptyName)
{
    // A legacy root with no attributes reads every parameter as normalised 0, which is the start
    // of its range, and gives an empty name.
    setChunkXml ("<" + legacyTag + "/>");

    EXPECT_EQ (inside.presetName, juce::String());

    for (int i = 0; i < numParameters(); ++i)
        EXPECT_EQ (value (i), plugin.parameters[(size_t) i].start) << plugin.parameters[(size_t) i].id;
}

TEST_F (StateChunkTest, RestoredValuesAreBroughtIntoRangeAndNeverNaN)
{
    struct Case { const char* id; const char* text; float expected; };
    // Current-form texts are plain values, clamped to the range. A text with no number reads as 0,
    // so a parameter whose range starts above 0 lands at its start. "-1e+000...01" reads as -10,
    // and "5e-99999999999" underflows to 0.
    std::vector<Case> cases = {
        { "ingain", "25",     20.0f },
        { "ingain", "-25",   -20.0f },
        { "ingain", "abc",    0.0f },      // no number reads as 0
        { "ingain", "nan",    0.0f },
        { "ingain", "inf",    20.0f },
        { "ingain", "-inf",  -20.0f },
        { "ingain", "1e999",  20.0f },
        { "ingain", "1e99999999999", 20.0f },      // an exponent longer than an int holds
        { "ingain", "-1e+00000000000000000001", -10.0f },   // leading zeros are not digits that count
        { "ingain", "5e-99999999999", 0.0f },
        { "ingain", " 7.5dB", 7.5f },
        { "color",  "-1",     0.0f },
    };

    // The skewed and stepped rows apply only to the plug-in named "quorvex". Any other build
    // checks that direction at 0.7 lands on 1.
    if (legacyTag == "quorvex")
    {
        cases.insert (cases.end(), {
            { "frequency", "100",  300.0f },     // below the range of a skewed parameter
            { "frequency", "abc",  300.0f },
            { "frequency", "nan",  300.0f },
            { "frequency", "-inf", 300.0f },
            { "frequency", "inf",  3000.0f },
            { "lfospeed",  "0",    0.01f },
            { "bandwidth", "-5",   0.1f },
            { "lfoshape",  "1.4",  1.0f },       // onto its interval
        });
    }
    else
    {
        cases.push_back ({ "direction", "0.7", 1.0f });
    }

    for (const auto& c : cases)
    {
        setChunkXml (currentXml ({ { c.id, c.text } }));

        // Only the parameter the case names is checked against its expected value. The rest come
        // from the defaults.
        EXPECT_EQ (value (indexOf (c.id)), c.expected) << c.id << " = " << c.text;

        // Every parameter is checked, so a bad text cannot leave a NaN or infinity in any other
        // parameter.
        for (int i = 0; i < numParameters(); ++i)
            EXPECT_TRUE (std::isfinite (value (i))) << c.id << " = " << c.text;
    }
}

TEST_F (StateChunkTest, MissingChildOrValueGoesToDefaultAndIsWrittenAgain)
{
    moveAwayFromDefaults();

    // first gets no child at all. second gets a child without a "value" attribute.
    const auto& first = plugin.parameters[0];
    const auto& second = plugin.parameters[1];

    // Every parameter at its upper end, but the first has no child and the second no "value".
    std::string xml = "<" + rootTag + ">";
    // second's child comes first, so it must lead the written order.
    xml += "<PARAM id=\"" + std::string (second.id) + "\"/>";

    // The checks below show that 1000 clamps to each of these parameters' upper end.
    for (size_t i = 2; i < plugin.parameters.size(); ++i)
        xml += "<PARAM id=\"" + std::string (plugin.parameters[i].id) + "\" value=\"1000\"/>";

    setChunkXml (xml + "</" + rootTag + ">");

    // A default that no normalised value reaches exactly ends as close as the range allows.
    EXPECT_NEAR (value (0), first.defaultValue, 1e-6 * (first.end - first.start));
    // As with the first parameter, the default only needs to be reached within the range's
    // resolution.
    EXPECT_NEAR (value (1), second.defaultValue, 1e-6 * (second.end - second.start));

    for (int i = 2; i < numParameters(); ++i)
        EXPECT_EQ (value (i), plugin.parameters[(size_t) i].end) << plugin.parameters[(size_t) i].id;

    // Restored order kept; the missing child appended at the end, every child with a value.
    const auto written = juce::parseXML (xmlOf (getChunk()));
    // The chunk written after this restore must still be XML that parses.
    ASSERT_NE (written, nullptr);
    // One child per parameter, so the missing one has been added.
    ASSERT_EQ (written->getNumChildElements(), numParameters());

    std::vector<std::string> order;

    for (auto* child : written->getChildIterator())
    {
        order.push_back (child->getStringAttribute ("id").toStdString());
        EXPECT_TRUE (child->hasAttribute ("value")) << order.back();
    }

    EXPECT_EQ (order.front(), second.id);
    EXPECT_EQ (order.back(), first.id);
    // The appended child's value matches the first parameter's current value.
    EXPECT_NEAR (written->getChildElement (numParameters() - 1)->getDoubleAttribute ("value"), value (0), 1e-6);
}

TEST_F (StateChunkTest, LeadingDeclarationIsAccepted)
{
    // As a chunk written with the framework's own XML chunk writer starts.
    setChunkXml ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> " + currentXml ({ { "ingain", "2" } }));

    EXPECT_EQ (value (indexOf ("ingain")), 2.0f);
    // The declaration and the space after it are not written back: the chunk holds only the
    // element text.
    EXPECT_EQ (xmlOf (getChunk()), currentXml ({ { "ingain", "2" } }));
}

TEST_F (StateChunkTest, RootTagInCapitalsIsKept)
{
    const auto upper = juce::String (rootTag).toUpperCase().toStdString();
    auto xml = currentXml ({ { "ingain", "4" } });
    // Swaps the tag in the opening element at position 1 and in the closing element, which ends
    // one character before the text's end.
    xml.replace (1, rootTag.size(), upper);
    xml.replace (xml.size() - rootTag.size() - 1, rootTag.size(), upper);

    setChunkXml (xml);

    EXPECT_EQ (value (indexOf ("ingain")), 4.0f);
    // The capitalised tag is written back as it was restored.
    EXPECT_EQ (xmlOf (getChunk()), xml);

    // Still this plug-in's tree afterwards, in either case.
    setChunkXml (currentXml ({ { "ingain", "-4" } }));
    // A lower-case chunk is still accepted after a capitalised one.
    EXPECT_EQ (value (indexOf ("ingain")), -4.0f);
}

TEST_F (StateChunkTest, ExtraChildrenAttributesAndTextsAreKept)
{
    // An extra attribute on the root and a PARAM, an extra nested child, a second child with a
    // parameter's ID (the first one counts), and texts that are kept as they came.
    std::string xml = "<" + rootTag + " note=\"a &amp; b\">";
    xml += "<EXTRA kind=\"x\"><INNER depth=\"2\"/></EXTRA>";

    for (const auto& p : plugin.parameters)
    {
        if (std::string_view (p.id) == "ingain")
            xml += "<PARAM id=\"ingain\" value=\"5e0\" unit=\"dB\"/>";
        else
            xml += "<PARAM id=\"" + std::string (p.id) + "\" value=\"" + p.chunkText + "\"/>";
    }

    // This second ingain child appears after the first one, and the -9 it carries must be ignored.
    xml += "<PARAM id=\"ingain\" value=\"-9\"/>";
    xml += "</" + rootTag + ">";

    setChunkXml (xml);

    const auto ingain = indexOf ("ingain");
    // "5e0" reads as 5.
    EXPECT_EQ (value (ingain), 5.0f);
    // Exactly one notification, for ingain, because every other child holds its default.
    EXPECT_EQ (automation.indices, std::vector<int> { ingain });
    EXPECT_EQ (xmlOf (getChunk()), xml);

    // A later change is written into the first child only.
    setNormalised (processor, ingain, 0.75f);
    auto expected = xml;
    // 11 is the length of the "value=\"5e0\"" text. Only the first ingain child changes, and its
    // "unit" attribute and the second child stay as they were.
    expected.replace (expected.find ("value=\"5e0\""), 11, "value=\"10\"");
    EXPECT_EQ (xmlOf (getChunk()), expected);
}

TEST_F (StateChunkTest, RepeatedAttributeCountsOnceAsItIsRead)
{
    // Not well-formed XML, but read: the first "value" and "id" count, and are what is written.
    auto xml = currentXml ({ { "ingain", "6" } });
    // 11 and 12 are the lengths of the replaced texts "value=\"6\"/>" and "id=\"outgain\"".
    xml.replace (xml.find ("value=\"6\"/>"), 11, "value=\"6\" value=\"-6\"/>");
    xml.replace (xml.find ("id=\"outgain\""), 12, "id=\"outgain\" id=\"other\"");

    setChunkXml (xml);

    EXPECT_EQ (value (indexOf ("ingain")), 6.0f);

    const auto written = getChunk();
    // The duplicates are dropped from the written text, which equals the plain current form with
    // ingain at 6.
    EXPECT_EQ (xmlOf (written), currentXml ({ { "ingain", "6" } }));
}

TEST_F (StateChunkTest, RestoringTheSameChunkTwiceAutomatesNothing)
{
    setChunkXml (currentXml ({ { "ingain", "3" }, { "color", "0.25" } }));
    automation.indices.clear();

    // No value differs from the first restore, so nothing is announced.
    setChunkXml (currentXml ({ { "ingain", "3" }, { "color", "0.25" } }));
    EXPECT_TRUE (automation.indices.empty());

    // A value out of range that ends where the parameter already is changes nothing either.
    setNormalised (processor, indexOf ("outgain"), 1.0f);
    setChunkXml (currentXml ({ { "ingain", "3" }, { "color", "0.25" }, { "outgain", "99" } }));
    automation.indices.clear();
    setChunkXml (currentXml ({ { "ingain", "3" }, { "color", "0.25" }, { "outgain", "50" } }));
    EXPECT_TRUE (automation.indices.empty());
}
