#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The look-and-feel of both editors: every knob, linear slider and toggle, chosen by
// component name and width, and the embedded typeface of all their texts.
class vm01LAF : public juce::LookAndFeel_V2
{
public:
    enum ColourIds
    {
        darkColourId   = 1200,
        lightColourId  = 1201,
        inkColourId    = 1202,
        midColourId    = 1203,
        accentColourId = 1204
    };

    vm01LAF();
    ~vm01LAF() override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     juce::Slider::SliderStyle, juce::Slider&) override;

    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height,
                                float sliderPos, float minSliderPos, float maxSliderPos,
                                juce::Slider::SliderStyle, juce::Slider&) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider&) override;

    void setMeterLevels (float inLeft, float inRight, float outLeft, float outRight);

    static juce::Colour knobColour (float proportion);

    juce::Typeface::Ptr typeface;
    float pi;
    float meterLevels[4];
    juce::String pitchText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vm01LAF)
};
