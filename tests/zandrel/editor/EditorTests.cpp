// The zandrel editor on a processor: controls, bindings, direction label, colours, meters.
#include "tests/zandrel/ZandrelExpectations.h"
#include "tests/zandrel/editor/EditorFixture.h"
#include "tests/zandrel/ZandrelTestAccess.h"
#include "tests/shared/state/ChunkBytes.h"
#include "tests/support/LegacyImportFixture.h"

#include <cmath>
#include <limits>

namespace
{
    using velmora::test::plainValue;
    using velmora::test::setPlain;
    using S = juce::Slider;

    namespace ID = zandrel::ID;

    struct SliderCase
    {
        const char* name;
        juce::Rectangle<int> bounds;
        S::SliderStyle style;
        const char* parameterId;
        float storedValue;      // set before the editor opens

        // Its range is the parameter's after binding: the level knobs lose the step of 1
        // they were created with.
        const velmora::test::ParameterExpectation& parameter() const  { return zandrel::test::expectations.parameter (parameterId); }
    };

    const SliderCase sliderCases[] = {
        { "mid gain",       { 6, 48, 462, 18 },  S::LinearHorizontal,             ID::midGain,  -3.5f   },
        { "side gain",      { 6, 72, 462, 18 },  S::LinearHorizontal,             ID::sideGain, 6.25f   },
        { "color slider",   { 6, 96, 18, 18 },   S::RotaryHorizontalVerticalDrag, ID::color,    0.0f    },
        { "inlevelslider",  { 390, 6, 36, 36 },  S::RotaryHorizontalVerticalDrag, ID::inGain,   7.25f   },
        { "outlevelslider", { 432, 6, 36, 36 },  S::RotaryHorizontalVerticalDrag, ID::outGain,  -13.75f },
    };

    const juce::Colour accent { 0xff964f4c };

    struct Scheme { juce::Colour mid, light, dark; };

    // Colour value 0: grey 128, white, black.
    const Scheme schemeAtZero { juce::Colour (0xff808080), juce::Colour (0xffffffff), juce::Colour (0xff000000) };

    // Colour value 1: hue 0 / saturation 0.5 / brightness 0.5, hue 0.333 / 0.5 / 1, hue 0.666 / 1 / 0.5.
    const Scheme schemeAtOne { juce::Colour (0.0f, 0.5f, 0.5f, (juce::uint8) 255),
                               juce::Colour (0.333f, 0.5f, 1.0f, (juce::uint8) 255),
                               juce::Colour (0.666f, 1.0f, 0.5f, (juce::uint8) 255) };
}

TEST_F (ZandrelEditorTest, ControlsAreNamedPlacedAndBoundToTheirParameters)
{
    for (const auto& c : sliderCases)
        setPlain (processor, c.parameterId, c.storedValue);
    setPlain (processor, "direction", 1.0f);

    openEditor();
    EXPECT_EQ (editor->getWidth(), 474);
    EXPECT_EQ (editor->getHeight(), 120);
    EXPECT_EQ (editor->getNumChildComponents(), 6);

    // A host that resizes the window moves nothing.
    editor->setSize (600, 300);

    for (const auto& c : sliderCases)
    {
        SCOPED_TRACE (c.name);
        auto& s = slider (c.name);
        const double minimum = c.parameter().start, maximum = c.parameter().end;

        EXPECT_TRUE (s.isVisible());
        EXPECT_EQ (s.getBounds(), c.bounds);
        EXPECT_EQ (s.getSliderStyle(), c.style);
        EXPECT_EQ (s.getTextBoxPosition(), S::NoTextBox);
        EXPECT_EQ (s.getMinimum(), minimum);
        EXPECT_EQ (s.getMaximum(), maximum);
        EXPECT_EQ (s.getInterval(), (double) c.parameter().interval);
        EXPECT_FLOAT_EQ ((float) s.getValue(), c.storedValue);

        // Continuous (the level knobs would snap -6.8 to -7 in steps of 1), and a
        // double-click returns to the parameter's default.
        s.setValue (minimum + 0.33 * (maximum - minimum), juce::sendNotificationSync);
        EXPECT_NEAR (plainValue (processor, c.parameterId), minimum + 0.33 * (maximum - minimum), 1.0e-5);
        EXPECT_TRUE (s.isDoubleClickReturnEnabled());
        EXPECT_EQ (s.getDoubleClickReturnValue(), (double) c.parameter().defaultValue);
    }

    auto& button = toggle();
    EXPECT_TRUE (button.isVisible());
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (30, 96, 84, 18));
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (button.getButtonText(), "direction");    // set, never drawn
}

TEST_F (ZandrelEditorTest, DirectionToggleIsLabelledWithTheParameterTextFromTheFirstTick)
{
    openEditor();
    auto& button = toggle();

    EXPECT_EQ (button.getName(), "directionbutton");
    EXPECT_FALSE (button.getToggleState());

    tick();
    EXPECT_EQ (button.getName(), "LR>MS");

    struct Step { float hostValue; bool on; const char* label; };
    const Step steps[] = { { 1.0f, true, "MS>LR" }, { 0.0f, false, "LR>MS" }, { 1.0f, true, "MS>LR" } };

    for (const auto& step : steps)
    {
        const auto before = button.getName();
        setPlain (processor, "direction", step.hostValue);

        // The state follows at once through the attachment, the label at the next tick.
        EXPECT_EQ (button.getToggleState(), step.on);
        EXPECT_EQ (button.getName(), before);
        tick();
        EXPECT_EQ (button.getName(), step.label);
    }

    // A click writes exactly 0 or 1, and the label follows.
    button.setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (plainValue (processor, "direction"), 0.0f);
    tick();
    EXPECT_EQ (button.getName(), "LR>MS");

    button.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (plainValue (processor, "direction"), 1.0f);
    tick();
    EXPECT_EQ (button.getName(), "MS>LR");
}

// A legacy import sets the direction without notification, over what the host had set.
TEST_F (ZandrelEditorTest, DirectionLabelFollowsALegacyImportLoadedBeforeTheEditorOpens)
{
    struct Case { float hostValue; const char* legacyValue; bool on; const char* label; };
    const Case cases[] = { { 0.0f, "1", true, "MS>LR" }, { 1.0f, "0", false, "LR>MS" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("from ") + juce::String (c.hostValue) + " to " + c.legacyValue);
        setPlain (processor, "direction", c.hostValue);

        const auto chunk = statetest::makeChunk (std::string ("<zandrel direction=\"") + c.legacyValue + "\"/>");
        processor.setStateInformation (chunk.data(), (int) chunk.size());

        openEditor();
        tick();
        EXPECT_EQ (toggle().getToggleState(), c.on);
        EXPECT_EQ (toggle().getName(), c.label);
        editor.reset();
    }
}

// A legacy preset, loaded while the editor is open, is shown in full (every control, the
// colour scheme and the direction label) after one tick, as by an editor opened after it; the
// host hears of neither the import nor the editor following it.
using ZandrelLegacyImportTest = velmora::test::LegacyImportTest<ZandrelAudioProcessor>;

TEST_F (ZandrelLegacyImportTest, OpenEditorShowsItAfterOneTickAsAnEditorOpenedAfterIt)
{
    ASSERT_NO_FATAL_FAILURE (importBothWays ("zandrel_editor_legacy_import"));

    EXPECT_EQ (velmora::test::differingPixels (openImage, laterImage), 0);

    // Each control where its attachment would put it for the parameter's value now.
    expectSlidersWhereTheirAttachmentsPutThem (sliderCases);

    // The import turns the direction from encode to decode; the toggle's name is its label.
    for (auto* e : { openEditor.get(), laterEditor.get() })
        EXPECT_TRUE (velmora::test::toggle (*e, "MS>LR").getToggleState());

    EXPECT_TRUE (host.events.empty()) << host.events.size() << " messages to the host";
}

TEST_F (ZandrelEditorTest, ColoursStartAtSchemeZeroAndFollowTheColourKnob)
{
    auto expectColours = [this] (const Scheme& scheme, const char* when)
    {
        SCOPED_TRACE (when);
        const std::pair<int, juce::Colour> expected[] = {
            { vm01LAF::accentColourId, accent },
            { vm01LAF::midColourId,    scheme.mid },
            { vm01LAF::lightColourId,  scheme.light },
            { vm01LAF::darkColourId,   scheme.dark },
            { vm01LAF::inkColourId,    juce::Colour (0xff000000) },
        };

        for (const auto& [id, colour] : expected)
        {
            EXPECT_EQ (editor->findColour (id, false), colour) << "editor, id " << id;
            EXPECT_EQ (lookAndFeel().findColour (id), colour) << "look-and-feel, id " << id;
        }
    };

    // Opened on a project whose colour is 1: drawn in the scheme of 0 until the first tick.
    setPlain (processor, "color", 1.0f);
    openEditor();
    expectColours (schemeAtZero, "after construction");

    // The other sliders recolour nothing.
    slider ("mid gain").setValue (4.0, juce::sendNotificationSync);
    slider ("side gain").setValue (-4.0, juce::sendNotificationSync);
    slider ("inlevelslider").setValue (5.0, juce::sendNotificationSync);
    slider ("outlevelslider").setValue (-5.0, juce::sendNotificationSync);
    expectColours (schemeAtZero, "after moving the gain sliders and level knobs");

    tick();
    expectColours (schemeAtOne, "after the first tick");

    // Every tick applies the scheme, changed or not.
    lookAndFeel().setColour (vm01LAF::midColourId, juce::Colours::red);
    editor->setColour (vm01LAF::lightColourId, juce::Colours::red);
    tick();
    expectColours (schemeAtOne, "after a tick with an unchanged knob");

    // The colour knob recolours at once, without waiting for a tick.
    slider ("color slider").setValue (0.0, juce::sendNotificationSync);
    expectColours (schemeAtZero, "right after moving the colour knob");

    setPlain (processor, "color", 1.0f);
    expectColours (schemeAtOne, "right after the host moved the colour parameter");
}

TEST_F (ZandrelEditorTest, TickCopiesThePeakLevelsUnchanged)
{
    openEditor();

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float peaks[4] = { 1.5f, -0.25f, nan, 0.5f };
    ZandrelTestAccess (processor).meters.store ({ { peaks[0], peaks[1] }, { peaks[2], peaks[3] } });

    tick();

    for (int i = 0; i < 4; ++i)
    {
        if (std::isnan (peaks[i]))
            EXPECT_TRUE (std::isnan (lookAndFeel().meterLevels[i])) << i;
        else
            EXPECT_EQ (lookAndFeel().meterLevels[i], peaks[i]) << i;
    }
}

TEST_F (ZandrelEditorTest, ClosingLeavesNoListenerOnTheParameters)
{
    // Open and close, then move every parameter as a host would: nothing may reach a
    // deleted control.
    for (int i = 0; i < 3; ++i)
    {
        openEditor();
        tick();
        editor.reset();
    }

    for (const auto* id : { "midgain", "sidegain", "color", "ingain", "outgain", "direction" })
        setPlain (processor, id, 1.0f);

    openEditor();
    EXPECT_TRUE (toggle().getToggleState());
    EXPECT_EQ (slider ("mid gain").getValue(), 1.0);
}
