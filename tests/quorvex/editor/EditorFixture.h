#pragma once

// An editor opened on a processor in the test process, and the means to drive it as the
// message loop and the mouse would.

#include "quorvex/QuorvexEditor.h"
#include "tests/support/ParameterSetting.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace juce
{
    // JUCE's own Linux message pump (what its plug-in message thread runs).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace qeditor
{
    using velmora::test::plainValue;
    using velmora::test::setNormalised;
    using velmora::test::setPlain;

    // Dispatches messages (timers, async updates, posted commands) for the given time.
    inline void pumpMessages (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

        while (juce::Time::getMillisecondCounter() < end)
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
    }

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

    // What the processor announces to the host: gestures and parameter values, in order.
    struct HostRecorder : juce::AudioProcessorListener
    {
        struct Event
        {
            enum class Kind { begin, value, end } kind;
            int index;
            float value;
        };

        std::vector<Event> events;

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            events.push_back ({ Event::Kind::value, index, value });
        }

        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
        {
            events.push_back ({ Event::Kind::begin, index, 0.0f });
        }

        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
        {
            events.push_back ({ Event::Kind::end, index, 0.0f });
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    };

    class EditorTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            processor = std::make_unique<QuorvexAudioProcessor>();
        }

        void TearDown() override
        {
            editor.reset();
            processor.reset();
        }

        void openEditor()
        {
            editor.reset (static_cast<QuorvexAudioProcessorEditor*> (processor->createEditor()));
        }

        std::unique_ptr<QuorvexAudioProcessor> processor;
        std::unique_ptr<QuorvexAudioProcessorEditor> editor;
    };
}
