// The quorvex processor right after construction: its parameters, text conversions,
// oscillator tables and initial values.

#include "tests/quorvex/QuorvexExpectations.h"
#include "tests/quorvex/QuorvexTestAccess.h"
#include "tests/support/FloatBits.h"
#include "common/NumericText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    using velmora::test::bitsOf;

    // expected.parameters[i] describes the parameter at index i, and every test here compares
    // against these rows.
    const auto& expected = quorvex::test::expectations;

    // Each test gets a newly constructed processor. inside is declared after processor because
    // members initialise in declaration order, and inside needs the processor already built.
    class QuorvexConstruction : public ::testing::Test
    {
    protected:
        QuorvexAudioProcessor processor;
        QuorvexTestAccess inside { processor };
    };
}

//==============================================================================
TEST_F (QuorvexConstruction, ParametersInIndexOrderWithTheirRangesAndDefaults)
{
    const auto& parameters = processor.getParameters();
    // Both sizes are asserted before the loop, so indexing expected.parameters and
    // parameterObjects by i stays in range.
    ASSERT_EQ (parameters.size(), QuorvexAudioProcessor::numParameters);
    ASSERT_EQ (expected.parameters.size(), (size_t) QuorvexAudioProcessor::numParameters);

    for (int i = 0; i < QuorvexAudioProcessor::numParameters; ++i)
    {
        const auto& row = expected.parameters[(size_t) i];
        SCOPED_TRACE (row.id);

        auto* parameter = inside.parameterObjects[(size_t) i];
        ASSERT_NE (parameter, nullptr);
        // The same object must be reachable three ways: the host's list, the test-access array and
        // the tree lookup by ID. It must also report its own index.
        EXPECT_EQ (parameters[i], parameter);
        EXPECT_EQ (processor.parameters.getParameter (row.id), parameter);
        EXPECT_EQ (parameter->getParameterIndex(), i);

        EXPECT_EQ (parameter->paramID, row.id);
        EXPECT_EQ (parameter->getName (100), row.id);
        EXPECT_EQ (parameter->getLabel(), row.label);
        EXPECT_FALSE (parameter->isMetaParameter());

        const auto& range = parameter->range;
        // Compared by bit pattern, so a last-bit rounding difference or 0.0 against -0.0 counts as
        // a mismatch.
        EXPECT_EQ (bitsOf (range.start), bitsOf (row.start));
        EXPECT_EQ (bitsOf (range.end), bitsOf (row.end));
        EXPECT_EQ (bitsOf (range.interval), bitsOf (row.interval));
        EXPECT_EQ (bitsOf (range.skew), bitsOf (row.skew));
        EXPECT_FALSE (range.symmetricSkew);

        EXPECT_EQ (bitsOf (parameter->get()), bitsOf (row.defaultValue)) << "the plain value is exactly the default";
        EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (parameter)->getNumSteps(), row.numSteps);
        EXPECT_EQ (parameter->getCurrentValueAsText(), row.defaultText);
    }
}

TEST_F (QuorvexConstruction, SwitchesAndShapeTakeOnlyTheirSteps)
{
    // The normalised value a host would send, and the plain value expected after the range snaps
    // it.
    struct Case { int index; float normalised; float value; };
    // The shape range runs 0..2 in whole steps, so the normalised value is doubled and rounded.
    // 0.2 gives 0.4, which becomes 0. 0.74 gives 1.48, which becomes 1. 0.76 gives 1.52, which
    // becomes 2. The switches snap at normalised 0.5.
    const Case cases[] =
    {
        { QuorvexAudioProcessor::lfoShapeIndex, 0.2f, 0.0f }, { QuorvexAudioProcessor::lfoShapeIndex, 0.3f, 1.0f },
        { QuorvexAudioProcessor::lfoShapeIndex, 0.74f, 1.0f }, { QuorvexAudioProcessor::lfoShapeIndex, 0.76f, 2.0f },
        { QuorvexAudioProcessor::tempoLockIndex, 0.49f, 0.0f }, { QuorvexAudioProcessor::tempoLockIndex, 0.51f, 1.0f },
        { QuorvexAudioProcessor::out1440Index, 0.6f, 1.0f },
        { QuorvexAudioProcessor::colorIndex, 0.3f, 0.3f },   // continuous: not snapped
    };

    for (const auto& c : cases)
    {
        auto* parameter = inside.parameterObjects[(size_t) c.index];
        // setValueNotifyingHost takes a normalised value. get() returns the plain value after the
        // range converts it.
        parameter->setValueNotifyingHost (c.normalised);
        EXPECT_FLOAT_EQ (parameter->get(), c.value) << parameter->paramID << " at " << c.normalised;
    }
}

TEST_F (QuorvexConstruction, DisplayTextAndTypedTextThroughTheParameters)
{
    struct Case { int index; const char* typed; float value; const char* shown; };
    // Text that reads as 0 is then clamped into the range. "junk" becomes 0 dB for the output gain
    // but the range's lowest frequency, 300, for frequency. "50" exceeds the input gain's top of
    // 20. "RAND" fails the case-sensitive name match and falls back to sine.
    const Case cases[] =
    {
        { QuorvexAudioProcessor::inGainIndex,    "12.5 dB", 12.5f,   "12.5" },
        { QuorvexAudioProcessor::inGainIndex,    "50",      20.0f,   "20.0" },    // the framework clamps
        { QuorvexAudioProcessor::outGainIndex,   "junk",    0.0f,    "0.0" },
        { QuorvexAudioProcessor::frequencyIndex, "junk",    300.0f,  "300.0" },
        { QuorvexAudioProcessor::frequencyIndex, "3000",    3000.0f, "3000.0" },
        { QuorvexAudioProcessor::lfoShapeIndex,  "rand",    2.0f,    "rand" },
        { QuorvexAudioProcessor::lfoShapeIndex,  "RAND",    0.0f,    "sine" },
        { QuorvexAudioProcessor::out360Index,    "0",       0.0f,    "0.00" },
        { QuorvexAudioProcessor::out720Index,    "1",       1.0f,    "1.00" },
        { QuorvexAudioProcessor::colorIndex,     "0.5",     0.5f,    "0.50" },
    };

    for (const auto& c : cases)
    {
        auto* parameter = inside.parameterObjects[(size_t) c.index];
        SCOPED_TRACE (parameter->paramID + " <- " + c.typed);

        // Typed text goes through the parameter's own reader to a normalised value, then is shown
        // back as text.
        parameter->setValueNotifyingHost (static_cast<juce::AudioProcessorParameter*> (parameter)->getValueForText (c.typed));
        EXPECT_FLOAT_EQ (parameter->get(), c.value);
        EXPECT_EQ (parameter->getCurrentValueAsText(), c.shown);
    }
}

//==============================================================================
TEST (NumericText, OneDecimalRoundsHalfAwayFromZeroOnTheFloatsValue)
{
    struct Case { float value; const char* text; };
    const Case cases[] =
    {
        { 1.0f, "1.0" }, { 500.0f, "500.0" }, { 3000.0f, "3000.0" }, { 0.0f, "0.0" }, { -20.0f, "-20.0" },
        { 0.25f, "0.3" },       // exact half: up
        { 2.95f, "3.0" },       // 2.9500000477: carries into the units
        { 0.35f, "0.3" },       // 0.3499999940: below the half
        { 0.05f, "0.1" },
        { 0.01f, "0.0" },
        { -0.04f, "-0.0" },     // a value below zero keeps its sign
        { -1.0e-10f, "-0.0" },
        { -2.95f, "-3.0" },
        { 9.99f, "10.0" },
    };

    // Rounding works on the float's exact stored value, so decimal-looking halves such as 0.35 can
    // round down.
    for (const auto& c : cases)
        EXPECT_EQ (velmora::numericValueToText (c.value), c.text) << c.value;
}

// Leading whitespace is skipped and the longest numeric prefix is read. Anything else, including
// nan, infinities and an exponent too long to read, yields 0 rather than a non-finite value.
TEST (NumericText, LeadingNumberOfATextOrZero)
{
    struct Case { const char* text; float value; };
    const Case cases[] =
    {
        { "12.5 dB", 12.5f }, { "   7", 7.0f }, { "\t8", 8.0f }, { "1e2", 100.0f }, { "50", 50.0f },
        { "-3.5", -3.5f }, { "+2", 2.0f }, { "1.5.3", 1.5f }, { ".5", 0.5f }, { "2.5e-1x", 0.25f },
        { "", 0.0f }, { "dB", 0.0f }, { "abc12", 0.0f }, { "-", 0.0f },
        { "nan", 0.0f }, { "-NaN dB", 0.0f }, { "inf", 0.0f }, { "-infinity", 0.0f }, { " .x", 0.0f },
        { "2e-99999999999", 0.0f },   // an exponent too long for the framework's own reader
    };

    for (const auto& c : cases)
        EXPECT_EQ (velmora::numericTextToValue (c.text), c.value) << '"' << c.text << '"';
}

TEST (NumericText, TwoDecimals)
{
    EXPECT_EQ (velmora::twoDecimalValueToText (1.0f), "1.00");
    EXPECT_EQ (velmora::twoDecimalValueToText (0.0f), "0.00");
    EXPECT_EQ (velmora::twoDecimalValueToText (0.5f), "0.50");
    // 0.125 is an exact half in binary and rounds up to 0.13. 0.999 carries into the units.
    EXPECT_EQ (velmora::twoDecimalValueToText (0.125f), "0.13");
    EXPECT_EQ (velmora::twoDecimalValueToText (0.999f), "1.00");
}

// The nextafter cases pin the float just either side of each boundary. Values below 0.6666667 name
// sine, values up to and including 1.33 name tri, and anything above names rand.
TEST (ShapeText, ValueToName)
{
    struct Case { float value; const char* text; };
    const Case cases[] =
    {
        { 0.0f, "sine" }, { 0.5f, "sine" }, { std::nextafter (0.6666667f, 0.0f), "sine" },
        { 0.6666667f, "tri" }, { 1.0f, "tri" }, { 1.33f, "tri" },
        { std::nextafter (1.33f, 2.0f), "rand" }, { 1.34f, "rand" }, { 2.0f, "rand" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (QuorvexAudioProcessor::lfoShapeValueToText (c.value), c.text) << c.value;
}

// Only the exact lowercase names match. Any other text, including the digit "2", reads as 0, which
// is sine.
TEST (ShapeText, NameToValueIsExactAndCaseSensitive)
{
    struct Case { const char* text; float value; };
    const Case cases[] =
    {
        { "sine", 0.0f }, { "tri", 1.0f }, { "rand", 2.0f },
        { "Sine", 0.0f }, { "Tri", 0.0f }, { "Rand", 0.0f }, { "", 0.0f }, { " tri", 0.0f }, { "tri ", 0.0f },
        { "triangle", 0.0f }, { "2", 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (QuorvexAudioProcessor::lfoShapeTextToValue (c.text), c.value) << '"' << c.text << '"';
}

//==============================================================================
TEST_F (QuorvexConstruction, OscillatorTablesAtTheirLandmarks)
{
    // The landmark indices are quarters of this size: 262144 is a quarter cycle and 524288 is
    // half.
    ASSERT_EQ (inside.lfoTableSize, 1048576);
    const float* sine = inside.sineTable;
    const float* triangle = inside.triangleTable;

    struct Entry { int index; float value; };
    const Entry sineEntries[] =
    {
        { 0, 0.0f }, { 131072, 0.70710677f }, { 262144, 1.0f },
        { 524288, -0x1.777a5cp-24f },        // sin of the float nearest pi: -8.742278e-08, not 0
        { 786432, -1.0f },
    };
    // The triangle rises from -1 at 0 to 1 at the half and then falls. The last entry is one step
    // of 4/1048576 = 2^-18 above -1.
    const Entry triangleEntries[] =
    {
        { 0, -1.0f }, { 131072, -0.5f }, { 262144, 0.0f }, { 524288, 1.0f }, { 786432, 0.0f },
        { 1048575, -1.0f + 0x1p-18f },        // -0.99999619: the cycle does not repeat -1
    };

    for (const auto& e : sineEntries)
        EXPECT_EQ (bitsOf (sine[e.index]), bitsOf (e.value)) << "sine " << e.index << ": " << sine[e.index];

    for (const auto& e : triangleEntries)
        EXPECT_EQ (bitsOf (triangle[e.index]), bitsOf (e.value)) << "triangle " << e.index << ": " << triangle[e.index];
}

TEST_F (QuorvexConstruction, OscillatorTablesFollowTheirSinglePrecisionRecipe)
{
    // Every entry, from the recipe: single-precision product and quotient, double sine.
    const float twoPi = (float) (std::atan (1.0) * 8.0);
    const int size = 1048576;

    // Mismatches are counted rather than expected one by one, so a wrong table reports two
    // failures instead of a million.
    int sineMismatches = 0, triangleMismatches = 0;

    for (int i = 0; i < size; ++i)
    {
        // Keeps the product from being held at wider precision or fused with the division, either
        // of which would change the last bit of some entries.
        volatile float product = (float) i * twoPi;             // rounded to float before dividing
        const float a = product / (float) size;
        sineMismatches += bitsOf (inside.sineTable[(size_t) i]) != bitsOf ((float) std::sin ((double) a));

        const float t = (float) i / (float) size;
        // Computed in double and rounded once to float. For example, i = 786432 gives t = 0.75, so
        // 3 - 3 = 0.
        const float tri = i < size / 2 ? (float) ((double) t * 4.0 - 1.0) : (float) (3.0 - (double) t * 4.0);
        triangleMismatches += bitsOf (inside.triangleTable[(size_t) i]) != bitsOf (tri);
    }

    EXPECT_EQ (sineMismatches, 0);
    EXPECT_EQ (triangleMismatches, 0);
}

TEST_F (QuorvexConstruction, InitialValues)
{
    EXPECT_EQ (inside.presetName, juce::String (expected.initialPresetName));
    EXPECT_EQ (processor.parameters.state.getType(), juce::Identifier (expected.treeType));
    EXPECT_EQ (processor.parameters.state.getNumChildren(), QuorvexAudioProcessor::numParameters);

    // The gains start from the same value as every other smoothed slot, not from their defaults.
    for (float v : inside.smoothedValues)
        EXPECT_EQ (bitsOf (v), bitsOf (0.01f)) << "every slot, the gains included";

    EXPECT_EQ (bitsOf (inside.twoPi), bitsOf (6.2831855f));
    EXPECT_EQ (bitsOf (inside.pi), bitsOf (3.1415927f));

    // At construction the LFO reads the sine table, matching the default shape.
    EXPECT_EQ (inside.lfoTable, inside.sineTable);

    // The peaks are loaded as one snapshot. Every value below must have all-zero bits, so a -0.0
    // would fail.
    const auto peaks = processor.getPeakMeters().load();
    for (float v : { inside.lfoPhaseIncrement, inside.lfoPhase, inside.lfoValueL, peaks.inputPeak[0], peaks.inputPeak[1],
                     peaks.outputPeak[0], peaks.outputPeak[1], inside.lastOutL, inside.lastOutR })
        EXPECT_EQ (bitsOf (v), 0u);
}
