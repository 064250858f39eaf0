#include "lookandfeel/EditorBase.h"

#include "lookandfeel/EditorChrome.h"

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
        velmora::showPeakLevels (lookAndFeel, static_cast<const ProcessorBase&> (processor).getPeakMeters());
    }
}
