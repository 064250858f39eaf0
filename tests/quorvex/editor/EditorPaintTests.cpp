// What the editor paints around its controls, rendered into an image: background, header
// pill, maker badge, title, captions and credit pill, at colour values 0 and 1.
#include "tests/quorvex/editor/EditorFixture.h"
#include "tests/support/ImageArtefact.h"

using namespace qeditor;

namespace
{
    struct Scheme
    {
        float colourValue;
        juce::uint32 dark, light, mid;
    };

    constexpr juce::uint32 accentColour = 0xff007ba7;
    constexpr juce::uint32 ink = 0xff000000;

    const Scheme schemes[] =
    {
        { 0.0f, 0xff000000, 0xffffffff, 0xff808080 },
        { 1.0f, 0xff000180, 0xff80ff80, 0xff804040 },
    };

    enum class Role { dark, light, mid, accent };

    // Pixels well inside one shape and away from every text, from the painted geometry.
    struct Probe
    {
        int x, y;
        Role role;
        const char* what;
    };

    const Probe probes[] =
    {
        { 2, 2,     Role::light,  "background, top left" },
        { 300, 24,  Role::light,  "background, right of the header pill" },
        { 100, 170, Role::light,  "background, left of the credit pill" },
        { 471, 183, Role::light,  "background, bottom right" },
        { 7, 24,    Role::dark,   "header outer pill, left end" },
        { 150, 7,   Role::dark,   "header outer pill, top edge" },
        { 150, 40,  Role::dark,   "header outer pill, bottom edge" },
        { 294, 24,  Role::dark,   "header outer pill, right end" },
        { 10, 24,   Role::light,  "header light ring, left" },
        { 150, 10,  Role::light,  "header light ring, top" },
        { 291, 24,  Role::light,  "header light ring, right end" },
        { 288, 24,  Role::dark,   "header inner band, right end" },
        { 257, 7,   Role::dark,   "header outer pill, where rectangle meets end" },
        { 257, 10,  Role::light,  "header light ring, where rectangle meets end" },
        { 257, 24,  Role::dark,   "header inner band, where rectangle meets end" },
        { 16, 24,   Role::accent, "maker badge, left end" },
        { 181, 171, Role::mid,    "credit pill outer, left end" },
        { 200, 163, Role::mid,    "credit pill outer, top edge" },
        { 466, 171, Role::mid,    "credit pill outer, right end" },
        { 186, 171, Role::dark,   "credit pill inner, left end" },
        { 200, 170, Role::dark,   "credit pill inner" },
        { 458, 171, Role::dark,   "credit pill inner, right end" },

        // Controls drawn by the look-and-feel in the editor's colours: the large knobs'
        // dark rim, light ring and middle disc straight below the centre (away from the
        // value text), and the toggles' dark pill around an inner pill that is middle when
        // on (360out by default) and light when off.
        { 42, 117,  Role::dark,   "frequency knob rim" },
        { 42, 105,  Role::light,  "frequency knob ring" },
        { 42, 99,   Role::mid,    "frequency knob centre disc" },
        { 432, 117, Role::dark,   "shape knob rim" },
        { 432, 105, Role::light,  "shape knob ring" },
        { 432, 99,  Role::mid,    "shape knob centre disc" },
        { 7, 147,   Role::dark,   "360out pill outer" },
        { 11, 147,  Role::mid,    "360out inner pill (on)" },
        { 89, 147,  Role::light,  "720out inner pill (off)" },
        { 307, 147, Role::light,  "1440out inner pill, right end (off)" },
        { 389, 147, Role::light,  "tempolock inner pill (off)" },
    };

    juce::uint32 colourFor (Role role, const Scheme& s)
    {
        switch (role)
        {
            case Role::dark:   return s.dark;
            case Role::light:  return s.light;
            case Role::mid:    return s.mid;
            case Role::accent: return accentColour;
        }

        return 0;
    }

    int countPixels (const juce::Image& image, juce::Rectangle<int> area, juce::uint32 argb)
    {
        int n = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += image.getPixelAt (x, y).getARGB() == argb ? 1 : 0;

        return n;
    }

    class EditorPaintTest : public EditorTest
    {
    protected:
        juce::Image render (float colourValue)
        {
            setPlain (*processor, "color", colourValue);
            openEditor();
            editor->timerCallback();
            return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        }
    };

    TEST_F (EditorPaintTest, ShapesFollowTheLayoutAndTheScheme)
    {
        for (const auto& scheme : schemes)
        {
            const auto image = render (scheme.colourValue);
            velmora::test::saveImageArtefact (image, "quorvex_editor_colour" + juce::String ((int) scheme.colourValue) + ".png");

            ASSERT_EQ (image.getWidth(), 474);
            ASSERT_EQ (image.getHeight(), 186);

            for (const auto& p : probes)
                EXPECT_EQ (image.getPixelAt (p.x, p.y).getARGB(), colourFor (p.role, scheme))
                    << p.what << " at (" << p.x << ", " << p.y << "), colour value " << scheme.colourValue;

            editor.reset();
        }
    }

    TEST_F (EditorPaintTest, TogglePillsFollowTheirParameters)
    {
        const char* const names[] = { "360out", "tempolock", "720out", "1080out", "1440out" };
        const int lefts[] = { 6, 384, 84, 162, 240 };
        const auto& scheme = schemes[1];

        for (const auto on : { true, false })
        {
            for (const auto* name : names)
                setPlain (*processor, name, on ? 1.0f : 0.0f);

            const auto image = render (scheme.colourValue);

            for (int i = 0; i < 5; ++i)
            {
                EXPECT_EQ (image.getPixelAt (lefts[i] + 1, 147).getARGB(), scheme.dark) << names[i];
                EXPECT_EQ (image.getPixelAt (lefts[i] + 5, 147).getARGB(), on ? scheme.mid : scheme.light)
                    << names[i] << (on ? " on" : " off");
            }

            editor.reset();
        }
    }

    // At colour value 1 the light, dark and ink colours all differ, so each text shows up
    // in its own colour where the layout puts it.
    TEST_F (EditorPaintTest, TextsAreDrawnInTheirColoursAndBoxes)
    {
        const auto& scheme = schemes[1];
        const auto image = render (scheme.colourValue);

        // Title in light over the inner band, right of the badge.
        EXPECT_GT (countPixels (image, { 146, 12, 120, 24 }, scheme.light), 10);
        // Maker's name in ink over the badge.
        EXPECT_GT (countPixels (image, { 24, 12, 108, 24 }, ink), 10);

        // One caption in ink under each large knob, nothing between the caption boxes.
        for (int i = 0; i < 6; ++i)
        {
            const int x = 6 + 78 * i;
            EXPECT_GT (countPixels (image, { x, 120, 72, 15 }, ink), 5) << "caption " << i;
            EXPECT_EQ (countPixels (image, { x + 72, 120, 6, 15 }, ink), 0) << "gap after caption " << i;
        }

        // Credit line in light inside the dark inner credit pill.
        EXPECT_GT (countPixels (image, { 189, 165, 270, 12 }, scheme.light), 10);
    }

    // A translation replaces the texts in the same boxes; one too long is cut, not spilled.
    TEST_F (EditorPaintTest, TranslatedTextsAreDrawnInTheSameBoxes)
    {
        const auto& scheme = schemes[1];
        const juce::Rectangle<int> firstCaption { 6, 120, 72, 15 };
        const juce::Rectangle<int> credit { 189, 165, 270, 12 };

        const auto plainImage = render (scheme.colourValue);
        editor.reset();

        juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (
            "language: test\n"
            "\"frequency\" = \"centre frequency of the swept sections\"\n"
            "\"version 9.1.0\" = \"V\"\n", false));

        const auto translated = render (scheme.colourValue);
        juce::LocalisedStrings::setCurrentMappings (nullptr);

        EXPECT_NE (countPixels (translated, firstCaption, ink), countPixels (plainImage, firstCaption, ink));
        EXPECT_GT (countPixels (translated, firstCaption, ink), 5);
        EXPECT_EQ (countPixels (translated, { 0, 120, 6, 15 }, ink), 0);
        EXPECT_EQ (countPixels (translated, { 78, 120, 6, 15 }, ink), 0);

        // The short credit text leaves far fewer light pixels than "version 9.1.0".
        EXPECT_GT (countPixels (translated, credit, scheme.light), 0);
        EXPECT_LT (countPixels (translated, credit, scheme.light) * 3, countPixels (plainImage, credit, scheme.light));
    }
}
