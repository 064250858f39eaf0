#pragma once

// The message loop as the in-process editor tests run it (Linux).

#include <juce_events/juce_events.h>

namespace juce
{
    // JUCE's own Linux message pump (what its plug-in message thread runs).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace velmora::test
{
    // Dispatches messages (timers, async updates, posted commands) for the given time.
    inline void pumpMessages (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

        while (juce::Time::getMillisecondCounter() < end)
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
    }
}
