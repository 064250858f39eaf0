#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
   #if JUCE_WINDOWS
    /** JUCE 7 on Windows holds an editor's repaints until the display reports a vertical blank.
        Wine's DXGI never does, so under Wine (how Linux hosts run Windows plug-ins) an editor
        would paint once and then stay as it was. Flushing the pending repaints at 30 Hz does
        the vertical blank's work; on Windows proper it only paints a little earlier.
    */
    class RepaintPump : private juce::Timer
    {
    public:
        explicit RepaintPump (juce::Component& componentToPump) : component (componentToPump)
        {
            startTimerHz (30);
        }

        ~RepaintPump() override  { stopTimer(); }

    private:
        void timerCallback() override
        {
            if (auto* peer = component.getPeer())
                peer->performAnyPendingRepaintsNow();
        }

        juce::Component& component;
    };
   #else
    /** Other platforms repaint on their own. */
    class RepaintPump
    {
    public:
        explicit RepaintPump (juce::Component&) {}
    };
   #endif
}
