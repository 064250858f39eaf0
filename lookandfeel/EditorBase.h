#pragma once

#include "common/ProcessorBase.h"
#include "lookandfeel/RepaintPump.h"
#include "lookandfeel/vm01LAF.h"

namespace velmora
{
    /** What both editors are built on: the framework's editor, timer and control-listener
        bases, the editor's own look-and-feel and the parameter state its controls bind to.

        The look-and-feel belongs to this base, so it is built before and destroyed after every
        control and attachment of the editor on top; the editor's own members then go in
        reverse order of declaration, attachments (declared last) before their controls.
    */
    class EditorBase : public juce::AudioProcessorEditor,
                       public juce::Timer,
                       public juce::Slider::Listener,
                       public juce::Button::Listener
    {
    public:
        EditorBase (ProcessorBase& processor, juce::AudioProcessorValueTreeState& state);

        /** Clears the look-and-feel, which JUCE 7 checks no component still uses when it goes. */
        ~EditorBase() override;

        /** The editor listens to all its controls; the attachments carry their edits to the
            parameters, so by default nothing more happens.
        */
        void sliderValueChanged (juce::Slider*) override;
        void buttonClicked (juce::Button*) override;

    protected:
        using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
        using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

        /** Hands the processor's peak levels to the look-and-feel, which draws the meters. */
        void showPeakLevels();

        vm01LAF lookAndFeel;
        juce::AudioProcessorValueTreeState& valueTreeState;

    private:
        RepaintPump repaintPump { *this };

        JUCE_DECLARE_NON_COPYABLE (EditorBase)
    };
}
