// Linear sliders and toggle buttons drawn by vm01LAF, painted as whole components.
#include "tests/shared/laf/LafRender.h"

using namespace lafTest;

namespace
{
    // The zandrel editor's gain slider: 462 x 18, no text box, range -12 to 12.
    std::unique_ptr<juce::Slider> gainSlider (const juce::String& name, double value)
    {
        auto slider = std::make_unique<juce::Slider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        slider->setName (name);
        slider->setRange (-12.0, 12.0);
        slider->setValue (value, juce::dontSendNotification);
        slider->setSize (462, 18);
        return slider;
    }
}

// Drawing area x = 9, width = 444, h = 18: the 18 x 18 thumb travels from the component's left
// edge to its right edge; the track bar fills rows 15 to 17 across the whole component.
TEST (LinearSlider, ThumbIsFlushWithTheEdgesAtTheEndsOfTheRange)
{
    vm01LAF laf;
    applyPalette (laf);

    struct Case { double value; float left; float p; };

    for (const auto& c : { Case { -12.0, 0.0f, 0.0f }, Case { 12.0, 444.0f, 1.0f }, Case { 0.0, 222.0f, 0.5f } })
    {
        auto slider = gainSlider ("mid gain", c.value);
        const auto image = renderComponent (laf, *slider);

        // The light square's lower corners (over the track bar), the knob-coloured inner disc
        // below the texts, and the dark ring around it.
        EXPECT_TRUE (hasColour (image, { c.left + 0.5f, 16.5f }, light)) << c.value;
        EXPECT_TRUE (hasColour (image, { c.left + 17.5f, 16.5f }, light)) << c.value;
        EXPECT_TRUE (hasColour (image, { c.left + 9.0f, 13.5f }, vm01LAF::knobColour (c.p))) << c.value;
        EXPECT_TRUE (hasColour (image, { c.left + 9.0f, 16.8f }, dark)) << c.value;

        // Track bar beside the thumb, starting at the component's left edge.
        const auto beside = c.left > 100.0f ? 2.0f : 300.0f;
        EXPECT_TRUE (hasColour (image, { beside, 15.5f }, dark)) << c.value;
        EXPECT_TRUE (hasColour (image, { beside, 17.5f }, dark)) << c.value;
        EXPECT_TRUE (hasColour (image, { beside, 14.5f }, background)) << c.value;

        if (c.p == 1.0f)
            EXPECT_TRUE (hasColour (image, { 461.5f, 16.0f }, light)) << c.value;
        else
            EXPECT_TRUE (hasColour (image, { 461.5f, 16.0f }, dark)) << c.value;

        saveArtefact (image, "linear-slider-" + juce::String (c.value));
    }
}

TEST (LinearSlider, NameAndValueInInkWithALightCopyBelowRight)
{
    vm01LAF laf;
    applyPalette (laf);

    auto slider = gainSlider ("side gain", 0.0);
    const auto image = renderComponent (laf, *slider);

    // The name at the top left of the area (x 8 on), the value at its top right (up to x 453).
    EXPECT_GT (countColour (image, { 8, 0, 60, 14 }, ink, 8), 20);
    EXPECT_GT (countColour (image, { 8, 0, 60, 14 }, light, 8), 10);
    EXPECT_GT (countColour (image, { 400, 0, 54, 14 }, ink, 8), 10);
    EXPECT_EQ (countColour (image, { 100, 0, 100, 14 }, ink, 8), 0);

    // Every text pixel's light copy is one pixel right of and below an ink pixel's place.
    int inkPixels = 0, lightBelowRight = 0;

    for (int y = 0; y < 13; ++y)
        for (int x = 8; x < 68; ++x)
            if (sameColour (image.getPixelAt (x, y), ink, 8))
            {
                ++inkPixels;
                const auto next = image.getPixelAt (x + 1, y + 1);
                lightBelowRight += (sameColour (next, ink, 8) || sameColour (next, light, 40)) ? 1 : 0;
            }

    EXPECT_GT (lightBelowRight, inkPixels * 3 / 4);
}

TEST (LinearSlider, ZeroWidthAreaTakesTheMinimumColour)
{
    vm01LAF laf;
    applyPalette (laf);

    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    auto image = blankImage (18, 18);
    {
        juce::Graphics g (image);
        laf.drawLinearSliderThumb (g, 9, 0, 0, 18, 9.0f, 9.0f, 9.0f, juce::Slider::LinearHorizontal, slider);
    }

    EXPECT_TRUE (hasColour (image, { 9.0f, 13.5f }, vm01LAF::knobColour (0.0f)));
}

//==============================================================================
namespace
{
    juce::Image renderToggle (vm01LAF& laf, const juce::String& name, int w, int h, bool on)
    {
        juce::ToggleButton button ("button text");
        button.setName (name);
        button.setSize (w, h);
        button.setToggleState (on, juce::dontSendNotification);
        return renderComponent (laf, button);
    }
}

TEST (Toggle, PillSwitchesInnerFillAndLabelColours)
{
    vm01LAF laf;
    applyPalette (laf);

    for (const auto on : { false, true })
    {
        const auto image = renderToggle (laf, "1080out", 72, 18, on);
        const auto inner = on ? mid : light;

        // Dark rounded ends and rims, the inner pill inset by 3 on every side.
        EXPECT_TRUE (hasColour (image, { 1.5f, 9.0f }, dark)) << on;
        EXPECT_TRUE (hasColour (image, { 70.5f, 9.0f }, dark)) << on;
        EXPECT_TRUE (hasColour (image, { 36.0f, 1.5f }, dark)) << on;
        EXPECT_TRUE (hasColour (image, { 36.0f, 16.5f }, dark)) << on;
        EXPECT_TRUE (hasColour (image, { 0.5f, 0.5f }, background)) << on;
        EXPECT_TRUE (hasColour (image, { 4.5f, 9.0f }, inner)) << on;
        EXPECT_TRUE (hasColour (image, { 67.5f, 9.0f }, inner)) << on;
        EXPECT_TRUE (hasColour (image, { 11.0f, 3.5f }, inner)) << on;

        // The label: ink on the light fill when off, light on the middle fill when on.
        EXPECT_TRUE (sameColour (furthestFrom (image, { 9, 3, 54, 12 }, inner), on ? light : ink, 40)) << on;

        saveArtefact (image, on ? "toggle-on" : "toggle-off");
    }
}

TEST (Toggle, LabelIsTheComponentNameNotTheButtonTextAndFlagsChangeNothing)
{
    vm01LAF laf;
    applyPalette (laf);

    juce::ToggleButton button;
    button.setName ("360out");
    button.setSize (72, 18);
    const auto plain = renderComponent (laf, button);

    button.setButtonText ("360 out");
    EXPECT_TRUE (sameImage (renderComponent (laf, button), plain));

    auto flagged = blankImage (72, 18);
    {
        juce::Graphics g (flagged);
        laf.drawToggleButton (g, button, true, true);
    }
    EXPECT_TRUE (sameImage (flagged, plain));

    button.setName ("1440out");
    EXPECT_FALSE (sameImage (renderComponent (laf, button), plain));

    button.setName ({});
    EXPECT_EQ (countColour (renderComponent (laf, button), { 9, 3, 54, 12 }, ink, 8), 0);
}

TEST (Toggle, NarrowSquareShowsThirdsWhenOnAndSwapsColoursAtHeight24)
{
    vm01LAF laf;
    applyPalette (laf);

    for (const auto h : { 18, 23, 24, 25 })
    {
        const auto fill = h == 24 ? accent : dark;
        const auto outline = h == 24 ? dark : accent;
        const auto cy = (float) h / 2.0f;

        // Width 17: thirds from 0 to 5.67 and from 11.33 to 17, outlined inside by half a pixel.
        const auto on = renderToggle (laf, "360out", 17, h, true);
        EXPECT_TRUE (hasColour (on, { 2.5f, cy }, fill)) << h;
        EXPECT_TRUE (hasColour (on, { 8.5f, cy }, background)) << h;
        EXPECT_TRUE (hasColour (on, { 14.5f, cy }, fill)) << h;
        EXPECT_TRUE (hasColour (on, { 0.5f, cy }, fill.interpolatedWith (outline, 0.5f), 12)) << h;

        const auto off = renderToggle (laf, "360out", 17, h, false);
        EXPECT_TRUE (hasColour (off, { 8.5f, cy }, fill)) << h;
        EXPECT_TRUE (hasColour (off, { 2.5f, cy }, fill)) << h;
        EXPECT_TRUE (hasColour (off, { 16.5f, cy }, fill.interpolatedWith (outline, 0.5f), 12)) << h;

        if (h == 18 || h == 24)
        {
            saveArtefact (on, "toggle-narrow-on-h" + juce::String (h));
            saveArtefact (off, "toggle-narrow-off-h" + juce::String (h));
        }
    }

    // From width 18 on it is a pill: a light inner disc where the narrow box would be dark.
    EXPECT_TRUE (hasColour (renderToggle (laf, "360out", 18, 18, false), { 9.0f, 9.0f }, light));
}

TEST (Toggle, PlayAndRecordAreDiscsWithALetter)
{
    vm01LAF laf;
    applyPalette (laf);

    struct Case { const char* name; juce::Colour disc, letterOn; };

    for (const auto& c : { Case { "play", juce::Colour (0xff006400), juce::Colour (0xff00ff00) },
                           Case { "PLAY", juce::Colour (0xff006400), juce::Colour (0xff00ff00) },
                           Case { "Record", juce::Colour (0xff8b0000), juce::Colour (0xffff0000) } })
    {
        for (const auto on : { false, true })
        {
            const auto image = renderToggle (laf, c.name, 40, 18, on);
            const auto letter = on ? c.letterOn : light;

            EXPECT_TRUE (hasColour (image, { 2.0f, 9.0f }, c.disc)) << c.name << on;
            EXPECT_TRUE (hasColour (image, { 30.0f, 9.0f }, background)) << c.name << on;
            EXPECT_TRUE (sameColour (furthestFrom (image, { 4, 4, 10, 10 }, c.disc), letter, 40)) << c.name << on;

            saveArtefact (image, juce::String (c.name).toLowerCase() + (on ? "-on" : "-off"));
        }
    }
}
