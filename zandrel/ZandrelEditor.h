#pragma once

#include "lookandfeel/EditorBase.h"

#include <memory>

class ZandrelAudioProcessor;

// The 474 x 120 window of zandrel: mid and side gain sliders, the colour knob, the two
// level knobs with their meters and the direction toggle, all drawn by vm01LAF.
class ZandrelAudioProcessorEditor : public velmora::EditorBase
{
public:
    static constexpr juce::uint32 accentColour = 0xff964f4c;

    ZandrelAudioProcessorEditor (ZandrelAudioProcessor&, juce::AudioProcessorValueTreeState&);

    void paint (juce::Graphics&) override;
    void resized() override;

    void timerCallback() override;

    // The colour knob applies its scheme at once.
    void sliderValueChanged (juce::Slider*) override;

private:
    // Declared before their attachments, which go first.
    std::unique_ptr<juce::Slider> midGainSlider, sideGainSlider, colorSlider, inLevelSlider, outLevelSlider;
    std::unique_ptr<juce::ToggleButton> directionButton;

    std::unique_ptr<SliderAttachment> midGainAttachment, sideGainAttachment, colorAttachment,
                                      outGainAttachment, inGainAttachment;
    std::unique_ptr<ButtonAttachment> directionAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZandrelAudioProcessorEditor)
};
