// The six parameters as the host and the editor see them, and the direction texts.
#include "tests/zandrel/ZandrelExpectations.h"
#include "tests/zandrel/ZandrelTestAccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    // The processor's parameters are checked against this table by position, so its order must
    // match getParameters().
    const auto& plugin = zandrel::test::expectations;
}

TEST (ZandrelParameters, TableOfIdsLabelsRangesAndDefaults)
{
    ZandrelAudioProcessor processor;
    const auto& params = processor.getParameters();
    ASSERT_EQ (params.size(), (int) plugin.parameters.size());

    for (int i = 0; i < params.size(); ++i)
    {
        const auto& expected = plugin.parameters[(size_t) i];
        SCOPED_TRACE (expected.id);

        // ASSERT_NE returns from the whole test, so a parameter that is not ranged stops the
        // checks of every later parameter.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), expected.id);
        // The display name, even when 100 characters are allowed, is the ID itself.
        EXPECT_EQ (ranged->getName (100), expected.id);
        EXPECT_EQ (ranged->getLabel(), expected.label);
        EXPECT_FALSE (ranged->isMetaParameter());

        const auto& range = ranged->getNormalisableRange();
        EXPECT_EQ (range.start, expected.start);
        EXPECT_EQ (range.end, expected.end);
        EXPECT_EQ (range.interval, expected.interval);
        EXPECT_EQ (range.skew, expected.skew);
        EXPECT_FALSE (range.symmetricSkew);

        // The default is compared in plain units by mapping the normalised default back through
        // the range.
        EXPECT_EQ (range.convertFrom0to1 (ranged->getDefaultValue()), expected.defaultValue);
        // The test-access array must hold the same objects, in the same order, as getParameters().
        EXPECT_EQ (ZandrelTestAccess (processor).parameterObjects[(size_t) i], ranged);
        EXPECT_EQ (ZandrelTestAccess (processor).parameterObjects[(size_t) i]->get(), expected.defaultValue);
        EXPECT_EQ (ranged->getCurrentValueAsText(), expected.defaultText);
        EXPECT_EQ (processor.parameters.getParameter (expected.id), ranged);
        EXPECT_EQ (params[i]->getNumSteps(), expected.numSteps);
    }

    EXPECT_EQ (processor.parameters.state.getType().toString(), plugin.treeType);
}

TEST (ZandrelParameters, DirectionValueToText)
{
    // The cases pin the boundary: 0.49 and -1 give LR>MS, while 0.5, 1 and NaN give MS>LR.
    const struct { float value; const char* text; } cases[] =
    {
        { 0.0f, "LR>MS" }, { 0.49f, "LR>MS" }, { -1.0f, "LR>MS" },
        { 0.5f, "MS>LR" }, { 1.0f, "MS>LR" }, { std::numeric_limits<float>::quiet_NaN(), "MS>LR" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZandrelAudioProcessor::directionValueToText (c.value), c.text) << c.value;
}

TEST (ZandrelParameters, DirectionTextToValueIsExactAndCaseSensitive)
{
    // Only the exact text MS>LR gives 1; other case, surrounding spaces, empty text and "1" all
    // give 0.
    const struct { const char* text; float value; } cases[] =
    {
        { "MS>LR", 1.0f }, { "LR>MS", 0.0f }, { "ms>lr", 0.0f }, { "lr>ms", 0.0f },
        { " MS>LR", 0.0f }, { "MS>LR ", 0.0f }, { "", 0.0f }, { "1", 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZandrelAudioProcessor::directionTextToValue (c.text), c.value) << '"' << c.text << '"';
}

TEST (ZandrelParameters, TextsThroughTheParameterObjects)
{
    ZandrelAudioProcessor processor;
    const auto& params = processor.getParameters();
    auto* midGain = params[ZandrelAudioProcessor::midGainIndex];
    auto* color = params[ZandrelAudioProcessor::colorIndex];
    auto* ingain = params[ZandrelAudioProcessor::inGainIndex];
    auto* direction = params[ZandrelAudioProcessor::directionIndex];

    // Normalised 1 and 0 map to the midgain range ends, +12 and -12, written with one decimal.
    EXPECT_EQ (midGain->getText (1.0f, 100), "12.0");
    EXPECT_EQ (midGain->getText (0.0f, 100), "-12.0");
    EXPECT_EQ (color->getText (0.25f, 100), "0.3");     // one decimal, rounded half up
    EXPECT_EQ (direction->getText (0.0f, 100), "LR>MS");
    EXPECT_EQ (direction->getText (1.0f, 100), "MS>LR");

    // Typed text: the leading number in the parameter's own units, the label ignored.
    EXPECT_FLOAT_EQ (ingain->getValueForText ("-10 dB"), 0.25f);
    // With midgain spanning -12 to 12, 6 is (6 + 12) / 24 = 0.75 normalised; the line above
    // likewise maps -10 dB to 0.25, which fits an input gain range of -20 to 20 dB.
    EXPECT_FLOAT_EQ (midGain->getValueForText ("6"), 0.75f);
    // Typed direction text follows the same exact, case-sensitive rule as directionTextToValue.
    EXPECT_EQ (direction->getValueForText ("MS>LR"), 1.0f);
    EXPECT_EQ (direction->getValueForText ("ms>lr"), 0.0f);
}

TEST (ZandrelParameters, FreshProcessorState)
{
    ZandrelAudioProcessor processor;
    ZandrelTestAccess inside (processor);

    // A new processor starts with all four peaks at zero and both gain ramps at 0 dB, so the first
    // block does not glide unless the gains are changed.
    const auto peaks = processor.getPeakMeters().load();
    EXPECT_EQ (peaks.inputPeak[0], 0.0f);
    EXPECT_EQ (peaks.inputPeak[1], 0.0f);
    EXPECT_EQ (peaks.outputPeak[0], 0.0f);
    EXPECT_EQ (peaks.outputPeak[1], 0.0f);
    EXPECT_EQ (inside.inputGainDb, 0.0f);
    EXPECT_EQ (inside.outputGainDb, 0.0f);
    EXPECT_EQ (inside.presetName, plugin.initialPresetName);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
}
