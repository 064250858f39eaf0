#pragma once

#include "lookandfeel/EditorBase.h"
#include "quorvex/QuorvexProcessor.h"

#include <memory>

struct QuorvexEditorTestAccess;

// The 474 x 186 editor: nine knobs and five toggles bound to the parameters, drawn by
// vm01LAF in the colour scheme of the colour knob.
class QuorvexAudioProcessorEditor : public velmora::EditorBase
{
public:
    static constexpr juce::uint32 accentColour = 0xff007ba7;

    QuorvexAudioProcessorEditor (QuorvexAudioProcessor&, juce::AudioProcessorValueTreeState&);

    void paint (juce::Graphics&) override;
    void resized() override;

    void timerCallback() override;

private:
    // Declared before their attachments, which go first.
    std::unique_ptr<juce::Slider> freqSlider, bandwidthSlider, feedbackSlider, lfoFreqSlider, lfoDepthSlider,
                                  lfoShapeSlider, colorSlider, outLevelSlider, inLevelSlider;

    std::unique_ptr<juce::ToggleButton> out360Button, tempoLockButton, out720Button, out1080Button, out1440Button;

    std::unique_ptr<SliderAttachment> frequencyAttachment, bandwidthAttachment, feedbackAttachment,
                                      lfoSpeedAttachment, lfoDepthAttachment, lfoShapeAttachment,
                                      colorAttachment, outGainAttachment, inGainAttachment;

    std::unique_ptr<ButtonAttachment> out360Attachment, tempoLockAttachment, out720Attachment,
                                      out1080Attachment, out1440Attachment;

    // The colour value whose scheme the timer applied last; the knob cannot take -1, so
    // the first tick always applies the knob's scheme.
    float lastColorValue = -1.0f;

    friend struct ::QuorvexEditorTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvexAudioProcessorEditor)
};
