// The colour scheme that follows the colour knob, shared by both editors.
#include "lookandfeel/EditorChrome.h"

#include <gtest/gtest.h>

namespace
{
    // Each reduction applies only above its bound, one after another on the running value.
    TEST (ColourScheme, HueIsReducedInThreeStrictSteps)
    {
        struct Case { float in, out; };
        const Case cases[] =
        {
            { 3.5f, 0.5f },     // -3
            { 2.5f, 0.5f },     // -2
            { 1.5f, 0.5f },     // -1
            { 2.0f, 1.0f },     // -1 only: 2 is not above 2
            { 1.0f, 1.0f },     // stays
            { 3.0f, 1.0f },     // -2 (3 is not above 3), then 1 is not above 1
            { 0.333f, 0.333f },
        };

        for (const auto& c : cases)
            EXPECT_EQ (velmora::reduceSchemeHue (c.in), c.out) << "hue " << c.in;
    }

    // Expected colours worked out by hand from the hue, saturation and brightness of each
    // step (0.333 and 0.666 as floats, the framework's rounding to the nearest even level).
    TEST (ColourScheme, ColoursAtTheEndsAndMiddleOfTheRange)
    {
        struct Case { float v; juce::uint32 mid, light, dark; };
        const Case cases[] =
        {
            { 0.0f, 0xff808080, 0xffffffff, 0xff000000 },   // grey, white, black
            { 0.5f, 0xff608080, 0xffffbfff, 0xff403f00 },   // hues 0.5, 0.833, 0.166
            { 1.0f, 0xff804040, 0xff80ff80, 0xff000180 },   // red-brown, pale green, blue (not 2/3: 0xff000080)
        };

        for (const auto& c : cases)
        {
            const auto scheme = velmora::colourSchemeFor (c.v);
            EXPECT_EQ (scheme.mid.getARGB(), c.mid) << "v " << c.v;
            EXPECT_EQ (scheme.light.getARGB(), c.light) << "v " << c.v;
            EXPECT_EQ (scheme.dark.getARGB(), c.dark) << "v " << c.v;
        }
    }

    TEST (ColourScheme, IsSetOnTheComponentAndOnTheLookAndFeel)
    {
        juce::Component editor;
        vm01LAF lookAndFeel;

        velmora::applyInitialColours (editor, lookAndFeel, juce::Colour (0xff007ba7));

        struct Case { int id; juce::uint32 argb; };
        const Case initial[] =
        {
            { vm01LAF::accentColourId, 0xff007ba7 },
            { vm01LAF::midColourId,    0xff808080 },
            { vm01LAF::lightColourId,  0xffffffff },
            { vm01LAF::darkColourId,   0xff000000 },
            { vm01LAF::inkColourId,    0xff000000 },
        };

        for (const auto& c : initial)
        {
            EXPECT_TRUE (editor.isColourSpecified (c.id)) << c.id;
            EXPECT_TRUE (lookAndFeel.isColourSpecified (c.id)) << c.id;
            EXPECT_EQ (editor.findColour (c.id).getARGB(), c.argb) << c.id;
            EXPECT_EQ (lookAndFeel.findColour (c.id).getARGB(), c.argb) << c.id;
        }

        velmora::updateColourScheme (editor, lookAndFeel, 1.0f);

        const Case atOne[] =
        {
            { vm01LAF::accentColourId, 0xff007ba7 },    // never follows the knob
            { vm01LAF::midColourId,    0xff804040 },
            { vm01LAF::lightColourId,  0xff80ff80 },
            { vm01LAF::darkColourId,   0xff000180 },
            { vm01LAF::inkColourId,    0xff000000 },    // never follows the knob
        };

        for (const auto& c : atOne)
        {
            EXPECT_EQ (editor.findColour (c.id).getARGB(), c.argb) << c.id;
            EXPECT_EQ (lookAndFeel.findColour (c.id).getARGB(), c.argb) << c.id;
        }
    }
}
