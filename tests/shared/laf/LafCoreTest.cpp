// The look-and-feel's constants, colour rule, meter levels and embedded typeface.
#include "lookandfeel/TypefaceData.h"
#include "lookandfeel/vm01LAF.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

// The double literal cast to float rounds to 3.14159274f, so both checks pass only if pi holds
// exactly the float nearest the circle constant, compared bit for bit with EXPECT_EQ.
TEST (LafCore, PiIsTheSinglePrecisionCircleConstant)
{
    vm01LAF laf;
    EXPECT_EQ (laf.pi, 3.14159274f);
    EXPECT_EQ (laf.pi, (float) 3.14159265358979323846);
}

// knobColour is called as a static function of the proportion alone; comparing whole ARGB values
// against juce::Colour (r, g, b) also requires full opacity. The ends and middle are pinned: red
// leads at 0 (204 against 161, 143), green at 0.5 and blue at 1.
TEST (LafCore, KnobColourRunsFromRedOrangeThroughGreenToBlue)
{
    struct Case { float p; juce::uint8 r, g, b; };

    for (const auto& c : { Case { 0.0f, 204, 161, 143 }, Case { 0.5f, 143, 204, 149 }, Case { 1.0f, 143, 149, 204 } })
    {
        const auto colour = vm01LAF::knobColour (c.p);
        EXPECT_EQ (colour.getARGB(), juce::Colour (c.r, c.g, c.b).getARGB()) << "p = " << c.p
                                                                               << ": " << colour.toDisplayString (true);
    }
}

TEST (LafCore, MeterLevelsStartAtZeroAndAreStoredUnclamped)
{
    vm01LAF laf;

    for (auto level : laf.meterLevels)
        EXPECT_EQ (level, 0.0f);

    laf.setMeterLevels (-0.5f, 1.5f, 0.25f, 7.0f);
    EXPECT_EQ (laf.meterLevels[0], -0.5f);
    EXPECT_EQ (laf.meterLevels[1], 1.5f);
    EXPECT_EQ (laf.meterLevels[2], 0.25f);
    EXPECT_EQ (laf.meterLevels[3], 7.0f);
    EXPECT_TRUE (laf.pitchText.isEmpty());
}

//==============================================================================
namespace
{
    // An independent reading of the embedded data, field by field.
    struct SerialisedTypeface
    {
        // Filled from the first string in the stream and compared with the typeface a vm01LAF
        // builds.
        juce::String name;
        // Both start true, so a reader that never set them would fail the later EXPECT_FALSE
        // checks.
        bool bold = true, italic = true;
        float ascent = 0.0f;
        // The code read as an unsigned 16-bit value, compared with ' ' later.
        int defaultCharacter = 0;
        // Codes in stream order, kept as a vector so the order and any duplicates can be checked.
        std::vector<int> characters;
        // Widths and outlines are keyed by code and filled together, so a code has an outline
        // exactly when it has a width.
        std::map<int, float> widths;
        std::map<int, juce::Path> outlines;
        // Each entry is (first code, second code, amount) in stream order.
        std::vector<std::tuple<int, int, float>> kerning;
        // True only when nothing is left after the kerning table.
        bool endsWithKerning = false;
    };

    // Inflates the whole embedded blob with GZIPDecompressorInputStream, then reads the fields in
    // fixed order: name, bold, italic, ascent, default character, a counted glyph table, then a
    // counted kerning table. A field of the wrong size shifts every later read, which the final
    // isExhausted check exposes.
    SerialisedTypeface readEmbeddedData()
    {
        // false: the stream reads the embedded array in place without copying it.
        juce::MemoryInputStream compressed (lafTypefaceData, (size_t) lafTypefaceDataSize, false);
        juce::GZIPDecompressorInputStream inflated (compressed);
        juce::MemoryBlock raw;
        inflated.readIntoMemoryBlock (raw);

        juce::MemoryInputStream in (raw, false);
        SerialisedTypeface result;

        result.name = in.readString();
        result.bold = in.readBool();
        result.italic = in.readBool();
        result.ascent = in.readFloat();
        // The uint16 cast keeps codes above 32767 positive; a stored 0xffff reads as short -1 and
        // becomes 65535, not -1.
        result.defaultCharacter = (juce::uint16) in.readShort();

        // Counts down from the stored count; a count of zero or less reads no glyphs.
        for (int i = in.readInt(); --i >= 0;)
        {
            const int c = (juce::uint16) in.readShort();
            result.characters.push_back (c);
            result.widths[c] = in.readFloat();
            // The outline follows the width in the stream, so it must consume exactly this glyph's
            // path bytes before the next code is read.
            result.outlines[c].loadPathFromStream (in);
        }

        for (int i = in.readInt(); --i >= 0;)
        {
            const int first = (juce::uint16) in.readShort();
            const int second = (juce::uint16) in.readShort();
            result.kerning.emplace_back (first, second, in.readFloat());
        }

        // Exhausted only if the two tables used every byte.
        result.endsWithKerning = in.isExhausted();
        return result;
    }
}

// The first two bytes are compared with a fixed header before any field is parsed.
TEST (EmbeddedTypeface, IsAZlibStreamOfTheSerialisedForm)
{
    ASSERT_GT (lafTypefaceDataSize, 2);
    EXPECT_EQ (lafTypefaceData[0], 0x78);
    EXPECT_EQ (lafTypefaceData[1], 0x9c);

    const auto data = readEmbeddedData();

    // The serialised family name must match the expected one exactly.
    EXPECT_EQ (data.name, "League Spartan");
    EXPECT_FALSE (data.bold);
    EXPECT_FALSE (data.italic);
    EXPECT_GT (data.ascent, 0.5f);
    EXPECT_LT (data.ascent, 1.0f);
    EXPECT_EQ (data.defaultCharacter, ' ');
    EXPECT_TRUE (data.endsWithKerning);

    // Characters 1 to 255 in ascending order, each once, every outline with non-zero winding.
    ASSERT_FALSE (data.characters.empty());
    // The bounds, sortedness and the absence of equal neighbours together make the codes strictly
    // ascending within 1 to 255, so none repeats.
    EXPECT_GE (data.characters.front(), 1);
    EXPECT_LE (data.characters.back(), 255);
    EXPECT_TRUE (std::is_sorted (data.characters.begin(), data.characters.end()));
    EXPECT_EQ (std::adjacent_find (data.characters.begin(), data.characters.end()), data.characters.end());

    for (const auto& [c, outline] : data.outlines)
        EXPECT_TRUE (outline.isUsingNonZeroWinding()) << c;

    // Every printable ASCII character: what the editors and the look-and-feel write is drawn
    // from it (names, titles, numbers, "LR>MS", "1:4.0", "ramp+", "C#3" ...).
    for (int c = 0x20; c < 0x7f; ++c)
    {
        // Widths and outlines come from the same table, so a width here means the glyph is
        // present.
        EXPECT_EQ (data.widths.count (c), 1u) << "no glyph for '" << (char) c << "'";

        // Space is exempt because its outline may be empty; the count test always holds when a
        // width exists, since both maps are filled together.
        if (c != ' ' && data.outlines.count (c) == 1)
        {
            EXPECT_FALSE (data.outlines.at (c).isEmpty()) << "empty outline for '" << (char) c << "'";
        }
    }

    // Space still needs a positive advance even though its outline is not checked.
    EXPECT_GT (data.widths.at (' '), 0.0f);

    // Kerning pairs join glyphs that exist.
    EXPECT_FALSE (data.kerning.empty());

    for (const auto& [first, second, amount] : data.kerning)
    {
        // Each map count is 0 or 1, so the sum is 2 only when both glyphs exist.
        EXPECT_EQ (data.widths.count (first) + data.widths.count (second), 2u) << first << ", " << second;
        EXPECT_NE (amount, 0.0f);
    }
}

// Checks the typeface a vm01LAF constructs against the independent reading: name, style, ascent,
// six glyphs' outlines and widths, and the first kerning pair.
TEST (EmbeddedTypeface, LoadsIntoEachInstanceWithItsGlyphsAndKerning)
{
    const auto data = readEmbeddedData();
    vm01LAF laf;

    ASSERT_NE (laf.typeface, nullptr);
    EXPECT_EQ (laf.typeface->getName(), data.name);
    EXPECT_EQ (laf.typeface->getStyle(), "Regular");
    EXPECT_EQ (laf.typeface->getAscent(), data.ascent);

    for (auto c : { 'A', 'g', '0', '>', '#', ':' })
    {
        juce::Path outline;
        ASSERT_TRUE (laf.typeface->getOutlineForGlyph (c, outline)) << c;
        EXPECT_TRUE (outline == data.outlines.at (c)) << c;
        EXPECT_EQ (laf.typeface->getStringWidth (juce::String::charToString (c)), data.widths.at (c)) << c;
    }

    const auto& [first, second, amount] = data.kerning.front();
    const auto pair = juce::String::charToString ((juce::juce_wchar) first) + juce::String::charToString ((juce::juce_wchar) second);
    // The pair's width must be both advances plus the kerning amount; EXPECT_FLOAT_EQ allows for
    // rounding in the sum.
    EXPECT_FLOAT_EQ (laf.typeface->getStringWidth (pair), data.widths.at (first) + data.widths.at (second) + amount);
}

// Destroying one vm01LAF must leave the other's typeface untouched, and a Font taken from the
// destroyed one must still measure text.
TEST (EmbeddedTypeface, TwoInstancesHoldIndependentCopies)
{
    auto first = std::make_unique<vm01LAF>();
    vm01LAF second;

    ASSERT_NE (first->typeface.get(), second.typeface.get());

    const auto width = second.typeface->getStringWidth ("velmora   quorvex");
    // Built before first is reset, so it has to outlive the look-and-feel it came from.
    juce::Font fontOfFirst (first->typeface);
    fontOfFirst.setHeight (13.86f);

    first.reset();   // an editor closes

    EXPECT_EQ (second.typeface->getStringWidth ("velmora   quorvex"), width);
    EXPECT_EQ (second.typeface->getName(), "League Spartan");
    EXPECT_GT (fontOfFirst.getStringWidthFloat ("mid gain"), 0.0f);   // fonts keep their typeface alive
}

// Each label is measured at its drawing height against its box; for example an 18-high, 72-wide
// toggle leaves 72 - 18 = 54 for the label.
TEST (EmbeddedTypeface, EditorLabelsFitTheirBoxesWithoutEllipsis)
{
    vm01LAF laf;
    juce::Font font (laf.typeface);

    // Toggle labels (12.32 high) in the inner pill, width - height; knob captions (13.86) in 72.
    struct Case { const char* text; float height; float box; };

    for (const auto& c : { Case { "360out", 12.32f, 54.0f }, Case { "720out", 12.32f, 54.0f },
                           Case { "1080out", 12.32f, 54.0f }, Case { "1440out", 12.32f, 54.0f },
                           Case { "tempolock", 12.32f, 66.0f }, Case { "LR>MS", 12.32f, 66.0f },
                           Case { "MS>LR", 12.32f, 66.0f }, Case { "frequency", 13.86f, 72.0f },
                           Case { "feedback", 13.86f, 72.0f }, Case { "moddepth", 13.86f, 72.0f },
                           Case { "modshape", 13.86f, 72.0f }, Case { "modfreq", 13.86f, 72.0f } })
    {
        // One font is reused, and each case sets its own height, so the order of the cases does
        // not matter.
        font.setHeight (c.height);
        EXPECT_LE (font.getStringWidthFloat (c.text), c.box) << c.text;
    }
}
