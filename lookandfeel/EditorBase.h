#pragma once

#include "common/ProcessorBase.h"
#include "lookandfeel/RepaintPump.h"
#include "lookandfeel/vm01LAF.h"

#include <memory>
#include <vector>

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

        /** Binds a control to a parameter through the framework's attachment, which moves it at
            every notified change, and keeps the binding for followSilentParameterChanges. The
            caller owns the attachment, declared after its control so that it goes first.
        */
        std::unique_ptr<SliderAttachment> attach (const juce::String& parameterID, juce::Slider&);
        std::unique_ptr<ButtonAttachment> attach (const juce::String& parameterID, juce::Button&);

        /** After a legacy import, which no attachment hears of, moves every bound control to its
            parameter's value as its attachment would, telling no one: neither the attachment
            (which would pass the value on to the host) nor the editor. Called first in each
            timer tick, so that the rest of the tick works with the imported values.
        */
        void followSilentParameterChanges();

        /** Hands the processor's peak levels to the look-and-feel, which draws the meters. */
        void showPeakLevels();

        vm01LAF lookAndFeel;
        juce::AudioProcessorValueTreeState& valueTreeState;

    private:
        const ProcessorBase& processorBase() const noexcept;

        template <typename Control>
        struct Binding
        {
            juce::RangedAudioParameter& parameter;
            Control& control;
        };

        std::vector<Binding<juce::Slider>> boundSliders;
        std::vector<Binding<juce::Button>> boundButtons;

        // The processor's count of legacy imports when the controls last took their values.
        juce::uint32 silentChangesShown;

        RepaintPump repaintPump { *this };

        JUCE_DECLARE_NON_COPYABLE (EditorBase)
    };
}
