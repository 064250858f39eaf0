#pragma once

// The message loop as the in-process editor tests run it (Linux): for a while, or until an
// editor's timer has ticked.

#include "lookandfeel/vm01LAF.h"

#include <algorithm>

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

    // Dispatches messages until the editor's timer has ticked once, however late a loaded
    // machine makes it; false when no tick came within the time given. Every tick hands the
    // processor's peak levels to the look-and-feel, so a level no processor holds shows when.
    inline bool pumpUntilNextTick (vm01LAF& editorLookAndFeel, int timeoutMilliseconds = 10000)
    {
        constexpr float untouched = -1234.0f;
        std::fill (std::begin (editorLookAndFeel.meterLevels), std::end (editorLookAndFeel.meterLevels), untouched);

        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

        while (editorLookAndFeel.meterLevels[0] == untouched)
        {
            if (juce::Time::getMillisecondCounter() >= end)
                return false;

            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
        }

        return true;
    }
}
