// Knobs drawn by vm01LAF, checked at points that follow from each style's geometry.
#include "tests/shared/laf/LafRender.h"

using namespace lafTest;

namespace
{
    constexpr float pi = 3.14159265f;
    // Multiplying by this converts degrees to the radians that polar and pointerAngle use.
    constexpr float degrees = pi / 180.0f;

    // Maps p from 0 to 1 onto -0.75 pi to 0.75 pi, a 270-degree sweep in polar's clockwise-from-up
    // convention: p = 0 points to lower left (-135 degrees), 0.5 straight up, 1 to lower right.
    float pointerAngle (float p)    { return (p * 1.5f - 0.75f) * pi; }

    // The four drawings the look-and-feel chooses between, each told apart by the two probes
    // below.
    enum class Style { small, mix, meter, large };

    struct StyleCase
    {
        int width;
        const char* name;
        Style style;
    };

    // Names each parameter in gtest output as width and name.
    std::ostream& operator<< (std::ostream& out, const StyleCase& c)
    {
        return out << c.width << " px \"" << c.name << "\"";
    }
}

class RotaryStyleChoice : public ::testing::TestWithParam<StyleCase> {};

// At p = 0 with silent meters the styles differ at two points: high on the face (radius
// 0.29 w: knob colour, light segment, dark meter ring, light large-knob face) and inside the
// large knob's notch, which sits 20 degrees clockwise of the lower-left pointer.
TEST_P (RotaryStyleChoice, ChosenByWidthThenName)
{
    const auto& c = GetParam();
    vm01LAF laf;
    applyPalette (laf);

    const auto w = (float) c.width;
    const auto image = renderRotary (laf, c.name, c.width, c.width, 0.0f);
    // For w = 48 this probes (24, 10.08), 13.92 pixels above the centre.
    const juce::Point<float> face { w / 2.0f, w / 2.0f - 0.29f * w };
    // At p = 0 the probe lies at -115 degrees, on radius 0.46 w.
    const auto notch = polar (w / 2.0f, w / 2.0f, 0.46f * w, pointerAngle (0.0f) + 20.0f * degrees);

    // Only the large style leaves the notch probe undrawn; small, mix and meter all cover it in
    // dark, so the face probe alone separates those three.
    switch (c.style)
    {
        case Style::small:  EXPECT_TRUE (hasColour (image, face, vm01LAF::knobColour (0.0f)));
                            EXPECT_TRUE (hasColour (image, notch, dark)); break;
        case Style::mix:    EXPECT_TRUE (hasColour (image, face, light));
                            EXPECT_TRUE (hasColour (image, notch, dark)); break;
        case Style::meter:  EXPECT_TRUE (hasColour (image, face, dark));
                            EXPECT_TRUE (hasColour (image, notch, dark)); break;
        case Style::large:  EXPECT_TRUE (hasColour (image, face, light));
                            EXPECT_TRUE (hasColour (image, notch, background)); break;
    }
}

// Width decides first: below 30 every name gets the small style (mixslider at 20 and 29,
// inlevelslider at 29). From 30, mixslider in any case gets the mix style, at 100 too; other
// tested names from 30 to 47, freqslider included, get the meter style, and from 48 they get the
// large style.
INSTANTIATE_TEST_SUITE_P (Table, RotaryStyleChoice, ::testing::Values (
    StyleCase { 24, "color slider", Style::small },
    StyleCase { 20, "mixslider", Style::small },
    StyleCase { 29, "mixslider", Style::small },
    StyleCase { 29, "inlevelslider", Style::small },
    StyleCase { 30, "MixSlider", Style::mix },
    StyleCase { 100, "mixslider", Style::mix },
    StyleCase { 30, "inlevelslider", Style::meter },
    StyleCase { 36, "outlevelslider", Style::meter },
    StyleCase { 47, "freqslider", Style::meter },
    StyleCase { 48, "freqslider", Style::large },
    StyleCase { 48, "inlevelslider", Style::large },
    StyleCase { 72, "lfoshapeslider3", Style::large }));

TEST (SmallKnob, DarkDiscWithKnobColouredCentre)
{
    vm01LAF laf;
    applyPalette (laf);

    for (auto p : { 0.0f, 0.5f, 1.0f })
    {
        // At 18 by 18 the ring probe sits 7.5 above the centre, at y = 1.5.
        const auto image = renderRotary (laf, "color slider", 18, 18, p);
        EXPECT_TRUE (hasColour (image, { 9.0f, 9.0f }, vm01LAF::knobColour (p))) << p;
        EXPECT_TRUE (hasColour (image, { 9.0f, 9.0f - 7.5f }, dark)) << p;          // ring, radius 7.5
        EXPECT_TRUE (hasColour (image, { 0.5f, 0.5f }, background)) << p;
        saveArtefact (image, "small-knob-p" + juce::String (p));
    }

    // The outer disc takes the height, the inner one only the width.
    const auto tall = renderRotary (laf, "color slider", 18, 30, 0.0f);
    EXPECT_TRUE (hasColour (tall, { 9.0f, 27.0f }, dark));
    EXPECT_TRUE (hasColour (tall, { 9.0f, 9.0f }, vm01LAF::knobColour (0.0f)));
}

TEST (SmallKnob, ColoursNeverSetDrawOpaqueBlack)
{
    vm01LAF laf;
    // No palette is applied, so every colour ID is unset; tolerance 0 demands exact opaque black.
    const auto image = renderRotary (laf, "color slider", 18, 18, 0.0f);
    EXPECT_TRUE (hasColour (image, { 9.0f, 1.5f }, juce::Colours::black, 0));
}

TEST (MixKnob, LightSegmentAboveAChordThatRisesWithTheValue)
{
    vm01LAF laf;
    applyPalette (laf);

    // w = 60: inner disc (10, 10, 40, 40); the chord lies at y = 10 + 40 (1 - p).
    struct Case { float p; juce::Colour upper, lower, aboveChord, belowChord; };
    // Shortens the case table below.
    const auto knobAt = [] (float p) { return vm01LAF::knobColour (p); };

    for (const auto& c : { Case { 0.0f,  light, light, light, light },
                           Case { 0.25f, light, knobAt (0.25f), light, knobAt (0.25f) },
                           Case { 0.5f,  light, knobAt (0.5f), light, knobAt (0.5f) },
                           Case { 1.0f,  knobAt (1.0f), knobAt (1.0f), knobAt (1.0f), knobAt (1.0f) } })
    {
        // 3.9 is the value whose text is checked inside the inner disc.
        const auto image = renderRotary (laf, "mixslider", 60, 60, c.p, 3.9);
        // The chord falls 40 pixels as p goes from 0 to 1: p = 0.25 puts it at y = 40, p = 0.5 at
        // y = 30.
        const auto chordY = 10.0f + 40.0f * (1.0f - c.p);

        EXPECT_TRUE (hasColour (image, { 30.0f, 15.0f }, c.upper)) << c.p;
        EXPECT_TRUE (hasColour (image, { 30.0f, 45.0f }, c.lower)) << c.p;

        // At the ends one chord probe leaves the inner disc, which spans y 10 to 50: p = 0 puts
        // them at 47 and 53.
        if (c.p > 0.0f && c.p < 1.0f)
        {
            EXPECT_TRUE (hasColour (image, { 22.0f, chordY - 3.0f }, c.aboveChord)) << c.p;
            EXPECT_TRUE (hasColour (image, { 22.0f, chordY + 3.0f }, c.belowChord)) << c.p;
        }

        // (30, 3) lies 27 above the centre, outside the inner disc's radius of 20, in the dark
        // ring.
        EXPECT_TRUE (hasColour (image, { 30.0f, 3.0f }, dark)) << c.p;

        // The value "3" in dark inside the inner disc.
        EXPECT_GT (countColour (image, { 20, 20, 20, 20 }, dark), 10) << c.p;

        saveArtefact (image, "mix-knob-p" + juce::String (c.p));
    }
}

//==============================================================================
namespace
{
    struct MeterCase
    {
        const char* name;
        // Passed to setMeterLevels in order.
        float levels[4];
        // Colours at radius 0.29 w: left arc at 7:30 and 10:30, right arc at 4:30 and 1:30.
        juce::Colour lowerLeft, upperLeft, lowerRight, upperRight;
        // Names both the test instance and its saved image.
        const char* label;
    };

    std::ostream& operator<< (std::ostream& out, const MeterCase& c)    { return out << c.label; }

    // The meter colours: green up to a level of 1, red above it.
    const juce::Colour green { 0xff008000 }, red { 0xffff0000 };
}

class MeterKnob : public ::testing::TestWithParam<MeterCase> {};

TEST_P (MeterKnob, HalfRingsFollowTheirOwnLevels)
{
    const auto& c = GetParam();
    vm01LAF laf;
    applyPalette (laf);
    laf.setMeterLevels (c.levels[0], c.levels[1], c.levels[2], c.levels[3]);

    // At p = 0.5 with a 36-pixel box, centred at (18, 18).
    const auto image = renderRotary (laf, c.name, 36, 36, 0.5f);
    // Radius 10.5 lies between the hub (6) and the outer ring (15), on the arcs.
    const auto at = [] (float angle) { return polar (18.0f, 18.0f, 10.5f, angle); };

    // -0.75 pi is lower left and -0.25 pi upper left; the right arc mirrors them.
    EXPECT_TRUE (hasColour (image, at (-0.75f * pi), c.lowerLeft));
    EXPECT_TRUE (hasColour (image, at (-0.25f * pi), c.upperLeft));
    EXPECT_TRUE (hasColour (image, at (0.75f * pi), c.lowerRight));
    EXPECT_TRUE (hasColour (image, at (0.25f * pi), c.upperRight));

    // The hub (radius 6) covers the arcs' centre, the outer ring (15 to 18) stays dark.
    EXPECT_TRUE (hasColour (image, { 15.0f, 19.0f }, dark));
    // (15, 19) and (21, 19) are each about 3 from the centre, inside the hub.
    EXPECT_TRUE (hasColour (image, { 21.0f, 19.0f }, dark));
    EXPECT_TRUE (hasColour (image, { 1.5f, 18.0f }, dark));
    EXPECT_TRUE (hasColour (image, { 34.5f, 18.0f }, dark));

    saveArtefact (image, juce::String ("meter-knob-") + c.label);
}

// Each arc fills from its lower end: 0.5 lights only the lower probe, 1.0 both in green, anything
// strictly above 1 (1.0001, 1.2) the whole arc in red; 0, negatives and NaN leave it dark.
// inlevelslider reads levels 0 and 1, outlevelslider levels 2 and 3, names match ignoring case,
// and other names draw no arcs.
INSTANTIATE_TEST_SUITE_P (Table, MeterKnob, ::testing::Values (
    MeterCase { "inlevelslider",  { 0.5f, 1.0f, 0, 0 },   green, dark,  green, green, "half-and-full" },
    MeterCase { "inlevelslider",  { 1.0f, 0.0f, 0, 0 },   green, green, dark,  dark,  "full-and-zero" },
    MeterCase { "inlevelslider",  { 1.2f, 0.5f, 0, 0 },   red,   red,   green, dark,  "over-and-half" },
    MeterCase { "inlevelslider",  { 0.0f, 1.0001f, 0, 0 }, dark, dark,  red,   red,   "zero-and-just-over" },
    MeterCase { "inlevelslider",  { -1.0f, std::nanf (""), 0, 0 }, dark, dark, dark, dark, "negative-and-nan" },
    MeterCase { "outlevelslider", { 1.2f, 0.5f, 0.5f, 1.2f }, green, dark, red, red, "output-levels" },
    MeterCase { "InLevelSlider",  { 0.5f, 1.2f, 1.2f, 1.2f }, green, dark, red, red, "name-ignores-case" },
    MeterCase { "panslider",      { 1.2f, 1.2f, 1.2f, 1.2f }, dark, dark, dark, dark, "other-name-no-levels" }));

TEST (MeterKnob, ValueTextOrbitsWithThePointerOverA270DegreeSweep)
{
    vm01LAF laf;
    applyPalette (laf);

    // The halo-coloured text over the dark disc is the only light thing inside a silent meter.
    for (const auto& [p, value] : { std::pair (0.0f, -20.0), std::pair (0.5f, 0.0), std::pair (1.0f, 20.0) })
    {
        // The levels stay at zero, so the arcs are dark and cannot add bright pixels.
        const auto image = renderRotary (laf, "inlevelslider", 36, 36, p, value);

        float sumX = 0.0f, sumY = 0.0f;
        int count = 0;

        // Collects pixels within radius 16 of the centre that are clearly brighter than dark,
        // summing their offsets so their centroid locates the text.
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 36; ++x)
                if (std::hypot ((float) x + 0.5f - 18.0f, (float) y + 0.5f - 18.0f) < 16.0f
                     && image.getPixelAt (x, y).getBrightness() > dark.getBrightness() + 0.15f)
                {
                    sumX += (float) x + 0.5f - 18.0f;
                    sumY += (float) y + 0.5f - 18.0f;
                    ++count;
                }

        ASSERT_GT (count, 5) << p;
        // atan2 of x and -y gives the clockwise-from-up angle that polar and pointerAngle use.
        const auto angle = std::atan2 (sumX / (float) count, -sumY / (float) count);
        const auto radius = std::hypot (sumX / (float) count, sumY / (float) count);

        // 0.35 rad is about 20 degrees either side of the pointer.
        EXPECT_NEAR (angle, pointerAngle (p), 0.35f) << p;
        EXPECT_NEAR (radius, 9.0f, 3.0f) << p;
    }
}

//==============================================================================
TEST (LargeKnob, NotchDotsRingsAndDiscsFollowThePointer)
{
    vm01LAF laf;
    applyPalette (laf);

    // w = 144 without text: disc radius 72, face 48, middle disc 36, dots of 24 on radius 60.
    for (auto p : { 0.0f, 0.3f, 0.5f, 1.0f })
    {
        // pitchslider with an empty pitchText, so the ink check below expects no text at all.
        const auto image = renderRotary (laf, "pitchslider", 144, 144, p);
        const auto a = pointerAngle (p);
        const auto at = [] (float r, float angle) { return polar (72.0f, 72.0f, r, angle); };
        // The notch spans 36 degrees either side of the pointer: undrawn at 20, a cap dot drawn at
        // 30 (36 - 6), dark disc again at 50.
        const auto notchEdge = 0.2f * pi;

        for (auto side : { -1.0f, 1.0f })
        {
            EXPECT_TRUE (hasColour (image, at (66.0f, a + side * 20.0f * degrees), background)) << p << " notch";
            EXPECT_TRUE (hasColour (image, at (66.0f, a + side * 50.0f * degrees), dark)) << p << " beside notch";
            EXPECT_TRUE (hasColour (image, at (60.0f, a + side * (notchEdge - 6.0f * degrees)), dark)) << p << " cap dot";
        }

        // Opposite the pointer the outer disc has no notch.
        EXPECT_TRUE (hasColour (image, at (66.0f, a + pi), dark)) << p << " disc opposite";
        EXPECT_TRUE (hasColour (image, at (60.0f, a), vm01LAF::knobColour (p))) << p << " pointer centre";
        EXPECT_TRUE (hasColour (image, at (70.0f, a), dark)) << p << " pointer ring";
        EXPECT_TRUE (hasColour (image, at (42.0f, a), light)) << p << " face under pointer";
        EXPECT_TRUE (hasColour (image, at (42.0f, a + pi), light)) << p << " face opposite";
        EXPECT_TRUE (hasColour (image, at (20.0f, a + 0.5f * pi), mid)) << p << " middle disc";
        EXPECT_TRUE (hasColour (image, { 72.0f, 72.0f }, mid)) << p;
        EXPECT_EQ (countColour (image, image.getBounds(), ink, 8), 0) << p << ": no text";

        saveArtefact (image, "large-knob-p" + juce::String (p));
    }
}

TEST (LargeKnob, ValueTextInInkOverTheMiddleDisc)
{
    vm01LAF laf;
    applyPalette (laf);

    // bandwidthslider draws its value at 0.0 as ink over the central band (12, 24, 48, 24).
    const auto withDefault = renderRotary (laf, "bandwidthslider", 72, 72, 0.5f, 0.0);
    EXPECT_GT (countColour (withDefault, { 12, 24, 48, 24 }, ink, 8), 20);
    saveArtefact (withDefault, "large-knob-text");

    // pitchslider draws pitchText once it is set, where the earlier large-knob test with an empty
    // pitchText drew no ink.
    laf.pitchText = "C#3";
    EXPECT_GT (countColour (renderRotary (laf, "pitchslider", 72, 72, 0.5f), { 12, 24, 48, 24 }, ink, 8), 20);
}

// Each style gets its angles from the proportion through its own sweep, so the start and end
// angles passed in leave every pixel unchanged. Meter levels are set so that lit arcs are part of
// the comparison.
TEST (RotaryKnobs, FrameworkRotaryAnglesChangeNothing)
{
    vm01LAF laf;
    applyPalette (laf);
    laf.setMeterLevels (0.7f, 1.1f, 0.0f, 0.0f);

    for (const auto& [name, width] : { std::pair ("freqslider", 72), std::pair ("inlevelslider", 36),
                                       std::pair ("mixslider", 36), std::pair ("color slider", 18) })
    {
        // The same value and proportion, with only the angle pair differing.
        EXPECT_TRUE (sameImage (renderRotary (laf, name, width, width, 0.3f, 440.0, 0.0f, 0.0f),
                                renderRotary (laf, name, width, width, 0.3f, 440.0, 1.2f * pi, 2.8f * pi)))
            << name;
    }
}
