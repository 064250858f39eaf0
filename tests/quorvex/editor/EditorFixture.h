/*
 * Provides a gtest fixture that owns a fresh processor per test and can open its editor on demand,
 * plus a helper that builds mouse events the way a mouse would deliver them. SetUp creates the
 * processor, so openEditor may only be called after it. TearDown destroys the editor before the
 * processor that created it.
 */
#pragma once

// An editor opened on a processor in the test process, and the means to drive it as the
// message loop and the mouse would.

#include "quorvex/QuorvexEditor.h"
#include "tests/support/HostRecorder.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/ParameterSetting.h"

#include <gtest/gtest.h>

#include <memory>

namespace qeditor
{
    using velmora::test::HostRecorder;
    using velmora::test::plainValue;
    using velmora::test::pumpMessages;
    using velmora::test::setNormalised;
    using velmora::test::setPlain;

    // Builds a left-button event when buttonDown is set and a plain move otherwise. The event time
    // and the mouse-down time are both now, and the final flag marks a drag whenever position
    // differs from downPosition.
    inline juce::MouseEvent mouseEvent (juce::Component& target, juce::Point<float> position,
                                        juce::Point<float> downPosition, bool buttonDown, int clicks = 1)
    {
        const auto now = juce::Time::getCurrentTime();
        const auto mods = buttonDown ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier)
                                     : juce::ModifierKeys();

        return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &target, &target, now, downPosition, now,
                 clicks, position != downPosition };
    }

    class EditorTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            processor = std::make_unique<QuorvexAudioProcessor>();
        }

        void TearDown() override
        {
            // The editor was made by this processor, so it is destroyed first.
            editor.reset();
            processor.reset();
        }

        void openEditor()
        {
            // Replaces any editor already open. The static_cast assumes createEditor returns this
            // editor type.
            editor.reset (static_cast<QuorvexAudioProcessorEditor*> (processor->createEditor()));
        }

        std::unique_ptr<QuorvexAudioProcessor> processor;
        std::unique_ptr<QuorvexAudioProcessorEditor> editor;
    };
}
