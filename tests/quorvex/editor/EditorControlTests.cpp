// The editor's controls: names, places, bindings to the parameters, colours and meter feed.
#include "tests/quorvex/QuorvexExpectations.h"
#include "tests/quorvex/editor/EditorFixture.h"
#include "tests/quorvex/QuorvexTestAccess.h"
#include "tests/support/EditorControls.h"
#include "tests/support/LegacyImportFixture.h"

#include <atomic>
#include <thread>

using namespace qeditor;
using Editor = QuorvexAudioProcessorEditor;

namespace
{
    namespace ID = quorvex::ID;

    // One knob: its component name, its bounds in the editor and the parameter it is attached to.
    struct KnobCase
    {
        const char* name;
        juce::Rectangle<int> bounds;
        const char* parameterId;

        // Its range, interval, skew and default are the parameter's own: the attachments
        // replace what the editor set first (the level knobs had an interval of 1).
        const velmora::test::ParameterExpectation& parameter() const  { return quorvex::test::expectations.parameter (parameterId); }
    };

    // Six 72-pixel knobs in a row 78 pixels apart, the colour knob at bottom left and the two
    // 36-pixel level knobs at top right.
    const KnobCase knobs[] =
    {
        { "freqslider",      { 6, 48, 72, 72 },   ID::frequency },
        { "bandwidthslider", { 84, 48, 72, 72 },  ID::bandwidth },
        { "feedbackslider",  { 162, 48, 72, 72 }, ID::feedback },
        { "lfofreqslider",   { 240, 48, 72, 72 }, ID::lfoSpeed },
        { "lfodepthslider",  { 318, 48, 72, 72 }, ID::lfoDepth },
        { "lfoshapeslider3", { 396, 48, 72, 72 }, ID::lfoShape },
        { "color slider",    { 6, 162, 18, 18 },  ID::color },
        { "outlevelslider",  { 432, 6, 36, 36 },  ID::outGain },
        { "inlevelslider",   { 390, 6, 36, 36 },  ID::inGain },
    };

    struct ToggleCase
    {
        const char* name;
        juce::Rectangle<int> bounds;
        const char* buttonText;
    };

    // The five toggles share a row at y 138; their component names double as parameter ids in the
    // tests below.
    const ToggleCase toggles[] =
    {
        { "360out",    { 6, 138, 72, 18 },   "360 out" },
        { "tempolock", { 384, 138, 84, 18 }, "tempolock" },
        { "720out",    { 84, 138, 72, 18 },  "720 out" },
        { "1080out",   { 162, 138, 72, 18 }, "1080 out" },
        { "1440out",   { 240, 138, 72, 18 }, "1440 out" },
    };

    // Names are the look-and-feel's drawing keys and the toggles' labels.
    TEST_F (EditorTest, ControlsHaveTheirNamesPlacesAndStyles)
    {
        openEditor();

        // 14 children are the nine knobs and five toggles in the tables, and nothing else.
        EXPECT_EQ (editor->getWidth(), 474);
        EXPECT_EQ (editor->getHeight(), 186);
        EXPECT_EQ (editor->getNumChildComponents(), 14);

        for (const auto& k : knobs)
        {
            auto& slider = velmora::test::slider (*editor, k.name);
            SCOPED_TRACE (k.name);
            EXPECT_EQ (slider.getName(), k.name);
            EXPECT_EQ (slider.getBounds(), k.bounds);
            // Each control is a direct child of the editor, not nested in another component.
            EXPECT_EQ (slider.getParentComponent(), editor.get());
            EXPECT_TRUE (slider.isVisible());
            EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
            EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
            // Every control draws with the same look-and-feel object as the editor.
            EXPECT_EQ (&slider.getLookAndFeel(), &velmora::test::lookAndFeelOf (*editor));
        }

        for (const auto& t : toggles)
        {
            auto& button = velmora::test::toggle (*editor, t.name);
            SCOPED_TRACE (t.name);
            EXPECT_EQ (button.getName(), t.name);
            EXPECT_EQ (button.getButtonText(), t.buttonText);
            EXPECT_EQ (button.getBounds(), t.bounds);
            EXPECT_EQ (button.getParentComponent(), editor.get());
            EXPECT_TRUE (button.isVisible());
            EXPECT_EQ (&button.getLookAndFeel(), &velmora::test::lookAndFeelOf (*editor));
        }

        // No two controls overlap.
        for (int i = 0; i < editor->getNumChildComponents(); ++i)
            for (int j = i + 1; j < editor->getNumChildComponents(); ++j)
                EXPECT_FALSE (editor->getChildComponent (i)->getBounds()
                                  .intersects (editor->getChildComponent (j)->getBounds()))
                    << editor->getChildComponent (i)->getName() << " / " << editor->getChildComponent (j)->getName();
    }

    TEST_F (EditorTest, KnobsTakeTheParametersRangesWhenBound)
    {
        openEditor();

        for (const auto& k : knobs)
        {
            auto& slider = velmora::test::slider (*editor, k.name);
            SCOPED_TRACE (k.name);
            // Compared against the expectations, not against what the editor configured before
            // binding.
            EXPECT_FLOAT_EQ ((float) slider.getMinimum(), k.parameter().start);
            EXPECT_FLOAT_EQ ((float) slider.getMaximum(), k.parameter().end);
            EXPECT_FLOAT_EQ ((float) slider.getInterval(), k.parameter().interval);
            EXPECT_FLOAT_EQ ((float) slider.getSkewFactor(), k.parameter().skew);
            EXPECT_FLOAT_EQ ((float) slider.getDoubleClickReturnValue(), k.parameter().defaultValue);
        }

        // Level knobs move continuously; the shape knob in steps of 1.
        velmora::test::slider (*editor, "inlevelslider").setValue (3.3, juce::sendNotificationSync);
        // 3.3 arrives unrounded, so the level knobs no longer have an interval of 1.
        EXPECT_FLOAT_EQ (plainValue (*processor, "ingain"), 3.3f);
        velmora::test::slider (*editor, "outlevelslider").setValue (-7.25, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (plainValue (*processor, "outgain"), -7.25f);
        // 1.4 is snapped to 1 by the shape knob's interval before it reaches the parameter.
        velmora::test::slider (*editor, "lfoshapeslider3").setValue (1.4, juce::sendNotificationSync);
        EXPECT_EQ (velmora::test::slider (*editor, "lfoshapeslider3").getValue(), 1.0);
        EXPECT_EQ (plainValue (*processor, "lfoshape"), 1.0f);
    }

    // A restored project: every control shows its parameter at once, the colours are
    // those of colour value 0 until the first tick, which applies the knob's scheme.
    TEST_F (EditorTest, OpensOnTheParametersCurrentValues)
    {
        // Set before the editor exists, so the controls must read these values at construction.
        setPlain (*processor, "frequency", 1234.0f);
        setPlain (*processor, "lfoshape", 2.0f);
        setPlain (*processor, "ingain", -4.5f);
        setPlain (*processor, "360out", 0.0f);
        setPlain (*processor, "1080out", 1.0f);
        setPlain (*processor, "color", 1.0f);

        openEditor();

        EXPECT_NEAR (velmora::test::slider (*editor, "freqslider").getValue(), 1234.0, 1e-3);
        EXPECT_EQ (velmora::test::slider (*editor, "lfoshapeslider3").getValue(), 2.0);
        EXPECT_FLOAT_EQ ((float) velmora::test::slider (*editor, "inlevelslider").getValue(), -4.5f);
        EXPECT_FLOAT_EQ ((float) velmora::test::slider (*editor, "color slider").getValue(), 1.0f);
        EXPECT_FALSE (velmora::test::toggle (*editor, "360out").getToggleState());
        EXPECT_TRUE (velmora::test::toggle (*editor, "1080out").getToggleState());
        EXPECT_FALSE (velmora::test::toggle (*editor, "720out").getToggleState());

        // Before any tick the light colour is still white, and a last colour value of -1 marks
        // that no scheme has been applied yet.
        EXPECT_EQ (editor->findColour (vm01LAF::lightColourId).getARGB(), 0xffffffffu);
        EXPECT_EQ (QuorvexEditorTestAccess::lastColorValue (*editor), -1.0f);

        // Called directly instead of waiting for the timer to fire.
        editor->timerCallback();

        EXPECT_EQ (QuorvexEditorTestAccess::lastColorValue (*editor), 1.0f);
        EXPECT_EQ (editor->findColour (vm01LAF::lightColourId).getARGB(), 0xff80ff80u);
        EXPECT_EQ (velmora::test::lookAndFeelOf (*editor).findColour (vm01LAF::lightColourId).getARGB(), 0xff80ff80u);
    }

    TEST_F (EditorTest, DoubleClickReturnsAKnobToItsParametersDefault)
    {
        openEditor();

        for (const auto& k : knobs)
        {
            auto& slider = velmora::test::slider (*editor, k.name);
            SCOPED_TRACE (k.name);

            // Moved to the maximum first; the ASSERT stops the loop if the maximum equals the
            // default, which would let the double-click check pass without showing anything.
            slider.setValue (slider.getMaximum(), juce::sendNotificationSync);
            ASSERT_NE (plainValue (*processor, k.parameterId), k.parameter().defaultValue);

            const auto centre = slider.getLocalBounds().getCentre().toFloat();
            // A double click (count 2) at the knob's centre.
            slider.mouseDoubleClick (mouseEvent (slider, centre, centre, true, 2));

            EXPECT_FLOAT_EQ (plainValue (*processor, k.parameterId), k.parameter().defaultValue);
            EXPECT_FLOAT_EQ ((float) slider.getValue(), k.parameter().defaultValue);
        }
    }

    // A drag of a knob reaches the host as one gesture: begin, values, end.
    TEST_F (EditorTest, KnobDragIsAnnouncedAsOneGesture)
    {
        openEditor();
        // Records, in order, the begin, value and end messages the processor sends to its
        // listeners.
        HostRecorder recorder;
        processor->addListener (&recorder);

        auto& slider = velmora::test::slider (*editor, "lfodepthslider");
        const auto start = slider.getLocalBounds().getCentre().toFloat();
        const auto end = start.translated (0.0f, -40.0f);    // upwards: more

        // Press, two drag steps of 20 pixels each, then release, all relative to the press point.
        slider.mouseDown (mouseEvent (slider, start, start, true));
        slider.mouseDrag (mouseEvent (slider, start.translated (0.0f, -20.0f), start, true));
        slider.mouseDrag (mouseEvent (slider, end, start, true));
        slider.mouseUp (mouseEvent (slider, end, start, false));

        processor->removeListener (&recorder);

        const auto index = velmora::test::parameterOf (*processor, "lfodepth").getParameterIndex();
        const auto& events = recorder.events;
        // At least begin, one value and end.
        ASSERT_GE (events.size(), 3u);
        EXPECT_EQ (events.front().kind, HostRecorder::Event::Kind::begin);
        EXPECT_EQ (events.back().kind, HostRecorder::Event::Kind::end);

        for (const auto& e : events)
            EXPECT_EQ (e.index, index);

        for (size_t i = 1; i + 1 < events.size(); ++i)
            EXPECT_EQ (events[i].kind, HostRecorder::Event::Kind::value);

        EXPECT_GT (plainValue (*processor, "lfodepth"), 50.0f);
        // The last value before end is the parameter's final normalised value.
        EXPECT_FLOAT_EQ (events[events.size() - 2].value,
                         processor->parameters.getParameter ("lfodepth")->getValue());
    }

    TEST_F (EditorTest, TogglesAreOnFromHalfAndAClickWritesOneOrZero)
    {
        openEditor();

        struct Case { float normalised; bool on; };
        // Toggles are on from a normalised 0.5 inclusive, so 0.49 is off.
        const Case cases[] = { { 0.0f, false }, { 0.49f, false }, { 0.5f, true }, { 1.0f, true } };

        for (const auto& t : toggles)
        {
            auto& button = velmora::test::toggle (*editor, t.name);
            SCOPED_TRACE (t.name);

            for (const auto& c : cases)
            {
                setNormalised (*processor, t.name, c.normalised);
                EXPECT_EQ (button.getToggleState(), c.on) << c.normalised;
            }

            HostRecorder recorder;
            processor->addListener (&recorder);

            // The 1.0 case left each toggle on, so the first click turns it off (0) and the second
            // on (1); pumpMessages lets the queued updates through.
            for (const auto expected : { 0.0f, 1.0f })
            {
                button.triggerClick();
                pumpMessages (30);
                EXPECT_EQ (button.getToggleState(), expected == 1.0f);
                EXPECT_EQ (plainValue (*processor, t.name), expected);
                EXPECT_EQ (processor->parameters.getParameter (t.name)->getValue(), expected);
            }

            processor->removeListener (&recorder);

            // Each click is a complete gesture.
            ASSERT_EQ (recorder.events.size(), 6u);
            // Two clicks of begin, value and end, with the values at indices 1 and 4.
            EXPECT_EQ (recorder.events[0].kind, HostRecorder::Event::Kind::begin);
            EXPECT_EQ (recorder.events[1].value, 0.0f);
            EXPECT_EQ (recorder.events[2].kind, HostRecorder::Event::Kind::end);
            EXPECT_EQ (recorder.events[4].value, 1.0f);
        }
    }

    TEST_F (EditorTest, ColoursAreSetOnTheEditorAndItsLookAndFeel)
    {
        setPlain (*processor, "color", 0.8f);    // the constructor's colours do not depend on it
        openEditor();

        struct Case { int id; juce::uint32 argb; };
        // The constructor's fixed colours, present alike on the editor and its look-and-feel.
        const Case cases[] =
        {
            { vm01LAF::darkColourId,   0xff000000 },
            { vm01LAF::lightColourId,  0xffffffff },
            { vm01LAF::inkColourId,    0xff000000 },
            { vm01LAF::midColourId,    0xff808080 },
            { vm01LAF::accentColourId, 0xff007ba7 },
        };

        for (const auto& c : cases)
        {
            EXPECT_TRUE (editor->isColourSpecified (c.id)) << c.id;
            EXPECT_EQ (editor->findColour (c.id).getARGB(), c.argb) << c.id;
            EXPECT_EQ (velmora::test::lookAndFeelOf (*editor).findColour (c.id).getARGB(), c.argb) << c.id;
        }
    }

    TEST_F (EditorTest, TimerCopiesThePeaksAndRecoloursOnlyWhenTheKnobMoved)
    {
        openEditor();

        // 1.75 is above full scale: handed over unchanged.
        QuorvexTestAccess (*processor).meters.store ({ { 0.25f, 1.75f }, { 0.5f, -0.125f } });

        // The stored pairs land in meterLevels 0 to 3 in order, without clamping or sign change.
        editor->timerCallback();

        EXPECT_EQ (velmora::test::lookAndFeelOf (*editor).meterLevels[0], 0.25f);
        EXPECT_EQ (velmora::test::lookAndFeelOf (*editor).meterLevels[1], 1.75f);
        EXPECT_EQ (velmora::test::lookAndFeelOf (*editor).meterLevels[2], 0.5f);
        EXPECT_EQ (velmora::test::lookAndFeelOf (*editor).meterLevels[3], -0.125f);
        EXPECT_EQ (QuorvexEditorTestAccess::lastColorValue (*editor), 0.0f);    // the first tick applies the knob's scheme

        // A marker colour survives a tick at which the knob has not moved.
        const juce::Colour marker (0xff123456);
        // The marker is set on both the editor and its look-and-feel, so a recolouring of either
        // would show.
        editor->setColour (vm01LAF::lightColourId, marker);
        velmora::test::lookAndFeelOf (*editor).setColour (vm01LAF::lightColourId, marker);

        // The knob has not moved since the last tick, so this tick must leave the colours alone.
        editor->timerCallback();
        EXPECT_EQ (editor->findColour (vm01LAF::lightColourId), marker);
        EXPECT_EQ (velmora::test::lookAndFeelOf (*editor).findColour (vm01LAF::lightColourId), marker);

        // Moving the knob (here: the host) changes nothing until the next tick.
        setPlain (*processor, "color", 1.0f);
        // setPlain alone recolours nothing; only a tick applies a scheme.
        EXPECT_EQ (editor->findColour (vm01LAF::lightColourId), marker);

        editor->timerCallback();
        // This tick sees the new colour value and applies its scheme.
        EXPECT_EQ (QuorvexEditorTestAccess::lastColorValue (*editor), 1.0f);

        struct Case { int id; juce::uint32 argb; };
        // The colour 1 scheme: mid, light and dark change, while accent and ink keep the
        // constructor's values.
        const Case atOne[] =
        {
            { vm01LAF::midColourId,    0xff804040 },
            { vm01LAF::lightColourId,  0xff80ff80 },
            { vm01LAF::darkColourId,   0xff000180 },
            { vm01LAF::accentColourId, 0xff007ba7 },
            { vm01LAF::inkColourId,    0xff000000 },
        };

        for (const auto& c : atOne)
        {
            EXPECT_EQ (editor->findColour (c.id).getARGB(), c.argb) << c.id;
            EXPECT_EQ (velmora::test::lookAndFeelOf (*editor).findColour (c.id).getARGB(), c.argb) << c.id;
        }
    }

    // Closing while the host automates from its own thread and timer ticks are due: the
    // attachments go before the controls, so no update reaches a deleted control.
    TEST_F (EditorTest, ClosesSafelyWhileTheHostAutomates)
    {
        std::atomic<bool> running { true };
        // Writes every parameter from this thread, cycling through 0, 0.1 … 1.0, until running is
        // cleared.
        std::thread host ([this, &running]
        {
            auto& parameters = processor->getParameters();
            for (int n = 0; running; ++n)
            {
                for (auto* p : parameters)
                    p->setValueNotifyingHost ((float) (n % 11) / 10.0f);

                std::this_thread::yield();
            }
        });

        for (int i = 0; i < 5; ++i)
        {
            // Five open-close cycles, each destroying the editor while the host thread is still
            // writing.
            openEditor();
            pumpMessages (220);    // at least one tick and many pending control updates
            editor.reset();
            pumpMessages (50);     // whatever was still queued for the editor
        }

        // Stopped and joined before the final check, so the parameter no longer moves.
        running = false;
        host.join();

        openEditor();
        pumpMessages (20);
        // An editor opened after all that still shows its parameter's current value.
        EXPECT_FLOAT_EQ ((float) velmora::test::slider (*editor, "lfodepthslider").getValue(), plainValue (*processor, "lfodepth"));
    }

    // A legacy preset, loaded while the editor is open, is shown in full (every control and
    // the colour scheme) after one tick, as by an editor opened after it; the host hears of
    // neither the import nor the editor following it.
    using LegacyImportTest = velmora::test::LegacyImportTest<QuorvexAudioProcessor>;

    TEST_F (LegacyImportTest, OpenEditorShowsItAfterOneTickAsAnEditorOpenedAfterIt)
    {
        // ASSERT_NO_FATAL_FAILURE ends the test here if the helper's own assertions failed.
        ASSERT_NO_FATAL_FAILURE (importBothWays ("quorvex_editor_legacy_import"));

        // The editor open during the import and the one opened after it render identical images.
        EXPECT_EQ (velmora::test::differingPixels (openImage, laterImage), 0);

        // Each control where its attachment would put it for the parameter's value now.
        expectSlidersWhereTheirAttachmentsPutThem (knobs);

        for (const auto& t : toggles)
        {
            SCOPED_TRACE (t.name);
            const auto& parameter = velmora::test::parameterOf (openProcessor, t.name);
            const auto shown = velmora::test::toggle (*openEditor, t.name).getToggleState();

            // Each toggle is on exactly when its plain value is 0.5 or more, and it agrees with
            // the editor opened later.
            EXPECT_EQ (shown, parameter.convertFrom0to1 (parameter.getValue()) >= 0.5f);
            EXPECT_EQ (shown, velmora::test::toggle (*laterEditor, t.name).getToggleState());
        }

        // No messages reached the host at all.
        EXPECT_TRUE (host.events.empty()) << host.events.size() << " messages to the host";
    }
}
