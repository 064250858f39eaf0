// The zandrel editor rendered into an image: pixels that follow from its header, badge,
// credit pill and gain slider geometry.
#include "tests/support/ImageArtefact.h"
#include "tests/zandrel/editor/EditorFixture.h"

namespace
{
    using velmora::test::saveImageArtefact;
    using velmora::test::setPlain;

    // Sorts each probe by the scheme colour expected under it; accent is the same for every colour
    // value, while light, dark and mid follow the colour parameter.
    enum class Role { light, dark, mid, accent };

    // A pixel in the editor's 474 by 120 image, the role it must show, and a description printed
    // when it differs.
    struct Probe
    {
        int x, y;
        Role role;
        const char* what;
    };

    // Points well inside a shape (or clear of it), away from any text.
    const Probe probes[] = {
        { 300, 44,  Role::light,  "background between header and sliders" },
        { 300, 24,  Role::light,  "background right of the header" },
        { 8,   24,  Role::dark,   "header: left end of the outer pill" },
        { 11,  24,  Role::light,  "header: left end of the light ring" },
        { 250, 7,   Role::dark,   "header: outer pill, top band" },
        { 250, 10,  Role::light,  "header: light ring, top band" },
        { 250, 40,  Role::dark,   "header: outer pill, bottom band" },
        { 260, 24,  Role::dark,   "header: inner band, right cap" },
        { 265, 24,  Role::light,  "header: light ring, right cap" },
        { 268, 24,  Role::dark,   "header: outer pill, right cap" },
        { 272, 24,  Role::light,  "header: past the pill's end at x 270" },
        { 14,  24,  Role::accent, "badge: left cap" },
        { 28,  13,  Role::accent, "badge: top, above the maker's name" },
        { 132, 34,  Role::accent, "badge: right cap, below the title" },
        { 146, 34,  Role::dark,   "header: inner band past the badge, below the title" },
        { 300, 95,  Role::light,  "background above the credit pill" },
        { 300, 97,  Role::mid,    "credit pill: outer, top band" },
        { 300, 113, Role::mid,    "credit pill: outer, bottom band" },
        { 300, 116, Role::light,  "background below the credit pill" },
        { 181, 105, Role::mid,    "credit pill: outer, left cap" },
        { 186, 105, Role::dark,   "credit pill: inner, left cap" },
        { 200, 105, Role::dark,   "credit pill: inner, left of the text" },
        { 462, 105, Role::dark,   "credit pill: inner, right cap" },
        { 466, 105, Role::mid,    "credit pill: outer, right cap" },
        { 470, 105, Role::light,  "background right of the credit pill" },
    };

    // Gives the exact colour a role must have for a colour parameter value. At 0 it uses literal
    // white, black and grey 128 rather than the hue/saturation/brightness form. At other values
    // the saturation or brightness that varies is half the value: at 1, s is 0.5, so light is hue
    // 0.333 / 0.5 / 1, dark is hue 0.666 / 1 / 0.5, and mid is hue 0 / 0.5 / 0.5.
    juce::Colour expectedColour (Role role, float colourValue)
    {
        const float s = colourValue * 0.5f;

        switch (role)
        {
            case Role::light:  return colourValue == 0.0f ? juce::Colour (0xffffffff) : juce::Colour (0.333f, s, 1.0f, (juce::uint8) 255);
            case Role::dark:   return colourValue == 0.0f ? juce::Colour (0xff000000) : juce::Colour (0.666f, 1.0f, s, (juce::uint8) 255);
            case Role::mid:    return colourValue == 0.0f ? juce::Colour (0xff808080) : juce::Colour (0.0f, s, 0.5f, (juce::uint8) 255);
            case Role::accent: return juce::Colour (0xff964f4c);
        }

        // Reached only by a value outside the four enumerators; it is there so that every path
        // returns.
        return {};
    }

    // The snapshot covers the editor and its children at scale 1, so image pixels map one to one
    // onto component coordinates, which the probe positions rely on.
    juce::Image render (juce::Component& c)
    {
        return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    }

    // Used only for the disc edge, where any value below 16 in each channel is accepted instead of
    // exact black.
    bool isNearlyBlack (juce::Colour c)     { return c.getRed() < 16 && c.getGreen() < 16 && c.getBlue() < 16; }
}

TEST_F (ZandrelEditorTest, PaintsHeaderBadgeAndCreditPillInTheScheme)
{
    for (const float colourValue : { 0.0f, 1.0f })
    {
        SCOPED_TRACE ("colour " + juce::String (colourValue));
        setPlain (processor, "color", colourValue);
        openEditor();
        // Until its first tick the editor draws in the scheme of colour 0 whatever the parameter
        // holds, so without this tick the colour-1 probes would see scheme-0 colours.
        tick();

        const auto image = render (*editor);
        ASSERT_EQ (image.getWidth(), 474);
        ASSERT_EQ (image.getHeight(), 120);
        // The value is cast to int, so the artefacts are named colour0 and colour1.
        saveImageArtefact (image, "zandrel_editor_colour" + juce::String ((int) colourValue) + ".png");

        for (const auto& p : probes)
            EXPECT_EQ (image.getPixelAt (p.x, p.y), expectedColour (p.role, colourValue))
                << p.what << " at " << p.x << ", " << p.y;

        // A fresh editor is needed for the next colour value, since the parameter is set before
        // the editor opens.
        editor.reset();
    }
}

TEST_F (ZandrelEditorTest, GainSliderThumbsSitFlushWithTheSliderEnds)
{
    // top is the slider's y, 48 for mid and 72 for side; the values ±12 are the gain range ends.
    struct Case { const char* parameterId; int top; float value; };

    // The 18-pixel thumb disc runs from x 6 at the minimum to x 468 at the maximum.
    for (const auto& c : { Case { "midgain", 48, -12.0f }, Case { "midgain", 48, 12.0f },
                           Case { "sidegain", 72, -12.0f }, Case { "sidegain", 72, 12.0f } })
    {
        SCOPED_TRACE (juce::String (c.parameterId) + " at " + juce::String (c.value));
        setPlain (processor, c.parameterId, c.value);
        openEditor();
        tick();

        const auto image = render (*editor);
        // For example, top 48 gives row 57, the middle of the 18-pixel-high slider.
        const int row = c.top + 9;      // through the disc's centre, below the texts' ends
        // Only -12 and +12 occur, so a negative value always means the minimum.
        const bool atMinimum = c.value < 0.0f;

        // The slider spans x 6 to 467, so columns 7 and 466 are just inside each end.
        const auto leftInside  = image.getPixelAt (7, row);     // first columns of the slider
        const auto rightInside = image.getPixelAt (466, row);   // last columns of the slider

        EXPECT_EQ (image.getPixelAt (5, row), juce::Colour (0xffffffff)) << "left of the slider";
        // Column 6 or 467 is the slider's outermost column at the end the disc sits at.
        EXPECT_TRUE (isNearlyBlack (image.getPixelAt (atMinimum ? 6 : 467, row))) << "disc edge at the slider end";
        EXPECT_EQ (image.getPixelAt (468, row), juce::Colour (0xffffffff)) << "right of the slider";

        EXPECT_EQ (atMinimum ? leftInside : rightInside, juce::Colour (0xff000000)) << "disc at the end it sits at";
        EXPECT_EQ (atMinimum ? rightInside : leftInside, juce::Colour (0xffffffff)) << "nothing at the other end";

        // Only the minimum positions are saved as artefacts.
        if (atMinimum)
            saveImageArtefact (image, juce::String ("zandrel_editor_") + c.parameterId + "_minimum.png");

        editor.reset();
    }
}
