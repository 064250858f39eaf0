#include "lookandfeel/EditorBase.h"

namespace velmora
{
    // Earlier imports need no following: the attachments, made by the editor on top, show
    // the parameters' values from the start.
    EditorBase::EditorBase (ProcessorBase& p, juce::AudioProcessorValueTreeState& state)
        : AudioProcessorEditor (p), valueTreeState (state), silentChangesShown (p.getSilentParameterChanges())
    {
    }

    EditorBase::~EditorBase()
    {
        setLookAndFeel (nullptr);
    }

    void EditorBase::sliderValueChanged (juce::Slider*) {}
    void EditorBase::buttonClicked (juce::Button*) {}

    std::unique_ptr<EditorBase::SliderAttachment> EditorBase::attach (const juce::String& parameterID, juce::Slider& slider)
    {
        auto attachment = std::make_unique<SliderAttachment> (valueTreeState, parameterID, slider);

        if (auto* parameter = valueTreeState.getParameter (parameterID))
            boundSliders.push_back ({ *parameter, slider });

        return attachment;
    }

    std::unique_ptr<EditorBase::ButtonAttachment> EditorBase::attach (const juce::String& parameterID, juce::Button& button)
    {
        auto attachment = std::make_unique<ButtonAttachment> (valueTreeState, parameterID, button);

        if (auto* parameter = valueTreeState.getParameter (parameterID))
            boundButtons.push_back ({ *parameter, button });

        return attachment;
    }

    void EditorBase::followSilentParameterChanges()
    {
        // Read before the values: an import still under way counts only once it is complete.
        const auto count = processorBase().getSilentParameterChanges();

        if (count == silentChangesShown)
            return;

        silentChangesShown = count;

        // The values the framework's attachments set, from the parameter's normalised value.
        for (auto& [parameter, slider] : boundSliders)
            slider.setValue (parameter.convertFrom0to1 (parameter.getValue()), juce::dontSendNotification);

        for (auto& [parameter, button] : boundButtons)
            button.setToggleState (parameter.convertFrom0to1 (parameter.getValue()) >= 0.5f, juce::dontSendNotification);
    }

    void EditorBase::showPeakLevels()
    {
        const auto levels = processorBase().getPeakMeters().load();
        lookAndFeel.setMeterLevels (levels.inputPeak[0], levels.inputPeak[1], levels.outputPeak[0], levels.outputPeak[1]);
    }

    const ProcessorBase& EditorBase::processorBase() const noexcept
    {
        // The framework's reference to the processor: the editor keeps none of its own.
        return static_cast<const ProcessorBase&> (processor);
    }
}
