#include "lookandfeel/EditorBase.h"

namespace velmora
{
    EditorBase::EditorBase (ProcessorBase& p, juce::AudioProcessorValueTreeState& state)
        : AudioProcessorEditor (p), valueTreeState (state)
    {
    }

    EditorBase::~EditorBase()
    {
        setLookAndFeel (nullptr);
    }

    void EditorBase::sliderValueChanged (juce::Slider*) {}
    void EditorBase::buttonClicked (juce::Button*) {}

    void EditorBase::showPeakLevels()
    {
        // The framework's reference to the processor: the editor keeps none of its own.
        const auto levels = static_cast<const ProcessorBase&> (processor).getPeakMeters().load();
        lookAndFeel.setMeterLevels (levels.inputPeak[0], levels.inputPeak[1], levels.outputPeak[0], levels.outputPeak[1]);
    }
}
