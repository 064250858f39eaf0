#pragma once

// What a processor announces to the host (the plug-in wrapper listens to it as this does):
// gestures and parameter values, in order.

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace velmora::test
{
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
}
