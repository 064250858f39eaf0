#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "../common/RepaintPump.h"
#include "../lookandfeel/vm01LAF.h"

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
    // Built first and destroyed last: every control draws with it.
    vm01LAF lookAndFeel;
    juce::AudioProcessorValueTreeState& valueTreeState;

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    // Declared ahead of the controls they bind, so the destructor releases them explicitly.
    std::unique_ptr<SliderAttachment> midGainAttachment;
    std::unique_ptr<SliderAttachment> sideGainAttachment;
    std::unique_ptr<SliderAttachment> colorAttachment;
    std::unique_ptr<SliderAttachment> outGainAttachment;
    std::unique_ptr<SliderAttachment> inGainAttachment;
    std::unique_ptr<ButtonAttachment> directionAttachment;

    std::unique_ptr<juce::Slider> midGainSlider;
    std::unique_ptr<juce::Slider> sideGainSlider;
    std::unique_ptr<juce::Slider> colorSlider;
    std::unique_ptr<juce::Slider> inLevelSlider;
    std::unique_ptr<juce::Slider> outLevelSlider;
    std::unique_ptr<juce::ToggleButton> directionButton;

    // Declared last, so it stops before anything it could paint goes.
    velmora::RepaintPump repaintPump { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZandrelAudioProcessorEditor)
};
