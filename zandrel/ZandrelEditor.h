#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/RepaintPump.h"
#include "lookandfeel/vm01LAF.h"

#include <memory>

class ZandrelAudioProcessor;

// The 474 x 120 window of zandrel: mid and side gain sliders, the colour knob, the two
// level knobs with their meters and the direction toggle, all drawn by vm01LAF.
class ZandrelAudioProcessorEditor : public juce::AudioProcessorEditor,
                                    public juce::Timer,
                                    public juce::Slider::Listener,
                                    public juce::Button::Listener
{
public:
    static constexpr juce::uint32 accentColour = 0xff964f4c;

    ZandrelAudioProcessorEditor (ZandrelAudioProcessor&, juce::AudioProcessorValueTreeState&);
    ~ZandrelAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void timerCallback() override;

    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    // Members in the order they must go: the look-and-feel outlives every control, and each
    // attachment goes before the control it binds.
    vm01LAF lookAndFeel;
    juce::AudioProcessorValueTreeState& valueTreeState;

    std::unique_ptr<juce::Slider> midGainSlider, sideGainSlider, colorSlider, inLevelSlider, outLevelSlider;
    std::unique_ptr<juce::ToggleButton> directionButton;

    std::unique_ptr<SliderAttachment> midGainAttachment, sideGainAttachment, colorAttachment,
                                      outGainAttachment, inGainAttachment;
    std::unique_ptr<ButtonAttachment> directionAttachment;

    // Declared last, so it stops before anything it could paint goes.
    velmora::RepaintPump repaintPump { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZandrelAudioProcessorEditor)
};
