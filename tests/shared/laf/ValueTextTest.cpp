// Value texts of knobs and linear sliders, by component name and value.
#include "lookandfeel/ValueText.h"

#include <gtest/gtest.h>

namespace
{
    // One table row: the component name, the value passed in and the text expected. The rows show
    // that names are matched ignoring case.
    struct Case
    {
        const char* name;
        double value;
        const char* expected;
    };

    // Lets GoogleTest name a failing row as, for example, "ratioslider at 0.3" instead of printing
    // the struct's raw bytes.
    std::ostream& operator<< (std::ostream& out, const Case& c)
    {
        return out << c.name << " at " << c.value;
    }
}

class LargeKnobText : public ::testing::TestWithParam<Case> {};

TEST_P (LargeKnobText, FollowsTheNamesRule)
{
    const auto& c = GetParam();
    // Every row passes "C#3" as the pitch text. Only the pitchslider row expects it back, so the
    // rows with other names show that the pitch text is ignored for them.
    EXPECT_EQ (velmora::largeKnobValueText (c.name, c.value, "C#3"), juce::String (c.expected));
}

// Worked rows: ratio 0.3 inverts to 3.33 and prints "3.3:1". Bands 5 has log2 2.32, truncated to
// 2, so "4". Bands 0.3 has log2 -1.74, truncated toward zero to -1, so "0.5". Bands 3e6 has log2
// of about 21.5, so 2 to the 21, which is 2097152; general notation with six significant digits
// prints that as "2.09715e+06".
INSTANTIATE_TEST_SUITE_P (Table, LargeKnobText, ::testing::Values (
    // Frequencies: the threshold applies before rounding; names ignore case.
    Case { "freqslider", 999.9, "999.9" },
    Case { "freqslider", 999.96, "1000.0" },
    Case { "freqslider", 1000.0, "1.0k" },
    Case { "FREQSLIDER", 2500.0, "2.5k" },
    Case { "filterhifreqslider", 12000.0, "12.0k" },
    Case { "FilterLoFreqSlider", 20.0, "20.0" },
    Case { "timeslider", 250.0, "250.0" },
    Case { "timeslider", 1500.0, "1.5s" },
    // Ratios below 1 are inverted.
    Case { "ratioslider", 0.5, "2.0:1" },
    Case { "ratioslider", 0.3, "3.3:1" },
    Case { "ratioslider", 1.0, "1:1.0" },
    Case { "ratioslider", 4.0, "1:4.0" },
    // Oscillator shapes: a value between n and n + 1 takes the n-th word.
    Case { "lfoshapeslider3", 0.0, "sine" },
    Case { "lfoshapeslider3", 0.99, "sine" },
    Case { "LfoShapeSlider3", 1.0, "tri" },
    Case { "lfoshapeslider3", 2.0, "rand" },
    Case { "lfoshapeslider", -1.0, "ramp" },
    Case { "lfoshapeslider", 1.5, "sine" },
    Case { "lfoshapeslider", 2.0, "tri" },
    Case { "lfoshapeslider", 3.999, "square" },
    Case { "lfoshapeslider", 4.0, "rand" },
    Case { "lfoshapeslider6", 0.0, "sine" },
    Case { "lfoshapeslider6", 2.0, "square" },
    Case { "lfoshapeslider6", 3.0, "ramp+" },
    Case { "lfoshapeslider6", 4.5, "ramp-" },
    Case { "lfoshapeslider6", 7.0, "rand" },
    // Bands: the power of two of log2 truncated toward zero, in general notation.
    Case { "bandsslider", 5.0, "4" },
    Case { "bandsslider", 8.0, "8" },
    Case { "bandsslider", 0.3, "0.5" },
    Case { "bandsslider", 0.0, "0" },
    Case { "bandsslider", -3.0, "0" },
    Case { "bandsslider", 4096.0, "4096" },
    Case { "bandsslider", 3.0e6, "2.09715e+06" },
    Case { "responseslider", 3.7, "3.7" },
    Case { "voicesslider", 12.0, "12" },
    Case { "rateslider", 12.5, "12.50" },
    Case { "pitchslider", 440.0, "C#3" },
    // Any other name: two decimals strictly inside (-10, 10), one outside.
    Case { "bandwidthslider", 9.994, "9.99" },
    Case { "bandwidthslider", 9.996, "10.00" },
    Case { "bandwidthslider", 10.0, "10.0" },
    Case { "feedbackslider", -9.5, "-9.50" },
    Case { "feedbackslider", -10.0, "-10.0" },
    Case { "lfodepthslider", 0.0, "0.00" },
    Case { "", 55.0, "55.0" },
    // Halves round away from zero (the standard library would give "0.12"), and a value
    // below zero keeps its sign.
    Case { "lfofreqslider", 0.125, "0.13" },
    Case { "lfofreqslider", -0.004, "-0.00" }));

// The pitch text comes back exactly as given, space included, and an empty pitch text gives an
// empty result rather than a number.
TEST (LargeKnobText, PitchKnobShowsPitchTextUnchangedEvenWhenEmpty)
{
    EXPECT_EQ (velmora::largeKnobValueText ("PitchSlider", 3.0, "A 4"), "A 4");
    EXPECT_EQ (velmora::largeKnobValueText ("pitchslider", 3.0, {}), "");
}

TEST (WholeValueText, TruncatesTowardZero)
{
    // -0.5 truncates to zero and prints "0" with no minus sign, and 19.99 gives "19" rather than
    // rounding up to 20.
    const std::pair<double, const char*> cases[] = { { 3.9, "3" }, { -0.5, "0" }, { -20.0, "-20" },
                                                     { 19.99, "19" }, { -3.9, "-3" } };

    for (const auto& [value, expected] : cases)
        EXPECT_EQ (velmora::wholeValueText (value), juce::String (expected)) << value;
}

class LinearSliderText : public ::testing::TestWithParam<Case> {};

TEST_P (LinearSliderText, TwoDecimalsOrAveragingPowerOfTwo)
{
    const auto& c = GetParam();
    // Always two decimals. For "averaging" the value first becomes the power of two of its log2
    // truncated toward zero: 1000 has log2 9.97, so 512; 3.99 has 1.99, so 2; 0.7 has -0.51, which
    // truncates to 0, so 1. Zero and negative values give "0.00".
    EXPECT_EQ (velmora::linearSliderValueText (c.name, c.value), juce::String (c.expected));
}

INSTANTIATE_TEST_SUITE_P (Table, LinearSliderText, ::testing::Values (
    Case { "mid gain", -3.5, "-3.50" },
    Case { "mid gain", 0.0, "0.00" },
    Case { "side gain", 12.0, "12.00" },
    Case { "side gain", 0.125, "0.13" },
    Case { "averaging", 1000.0, "512.00" },
    Case { "averaging", 100.0, "64.00" },
    Case { "averaging", 4.0, "4.00" },
    Case { "averaging", 3.99, "2.00" },
    Case { "averaging", 0.7, "1.00" },
    Case { "averaging", 0.3, "0.50" },
    Case { "averaging", 0.0, "0.00" },
    Case { "averaging", -5.0, "0.00" },
    Case { "AVERAGING", 1000.0, "512.00" }));
