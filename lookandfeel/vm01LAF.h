#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look-and-feel of both editors: every knob, linear slider and toggle, chosen by
    component name and width, and the embedded typeface of all their texts.
*/
class vm01LAF : public juce::LookAndFeel_V2
{
public:
    /** The five colours of the editors: each editor sets them on itself and on its look-and-feel;
        the drawing reads them from the look-and-feel's own table.
    */
    enum ColourIds
    {
        darkColourId   = 1200,
        lightColourId  = 1201,
        inkColourId    = 1202,
        midColourId    = 1203,
        accentColourId = 1204
    };

    /** Loads the embedded typeface; the meter levels start at 0. */
    vm01LAF();
    ~vm01LAF() override;

    /** A toggle as a pill, a narrow square or a disc, labelled with its component name. */
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** A linear slider's track, labelled with its component name and value text. */
    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     juce::Slider::SliderStyle, juce::Slider&) override;

    /** A linear slider's thumb. */
    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height,
                                float sliderPos, float minSliderPos, float maxSliderPos,
                                juce::Slider::SliderStyle, juce::Slider&) override;

    /** A knob in the style its width and component name choose; the level knobs carry the meters. */
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider&) override;

    /** The peak levels the level knobs show: input left and right, output left and right. */
    void setMeterLevels (float inLeft, float inRight, float outLeft, float outRight);

    /** The colour that marks a control's position: its hue follows the proportion of the range. */
    static juce::Colour knobColour (float proportion);

    juce::Typeface::Ptr typeface;   ///< the embedded typeface every text is drawn in
    float pi;                       ///< pi in single precision, as the drawing computes with it
    float meterLevels[4];           ///< as setMeterLevels stores them
    juce::String pitchText;         ///< the text a knob named "pitchslider" shows

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vm01LAF)
};
