#include "vm01LAF.h"

// Placeholder until the drawing is built: the base look-and-feel draws everything.
vm01LAF::vm01LAF()
{
    pi = std::atan (1.0f) * 4.0f;
    setMeterLevels (0.0f, 0.0f, 0.0f, 0.0f);
    typeface = juce::Font().getTypefacePtr();
}

vm01LAF::~vm01LAF() = default;

void vm01LAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& b, bool over, bool down)
{
    LookAndFeel_V2::drawToggleButton (g, b, over, down);
}

void vm01LAF::drawLinearSliderBackground (juce::Graphics&, int, int, int, int, float, float, float,
                                          juce::Slider::SliderStyle, juce::Slider&)
{
}

void vm01LAF::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int w, int h, float pos, float minPos, float maxPos,
                                     juce::Slider::SliderStyle style, juce::Slider& s)
{
    LookAndFeel_V2::drawLinearSliderThumb (g, x, y, w, h, pos, minPos, maxPos, style, s);
}

void vm01LAF::drawRotarySlider (juce::Graphics& g, int x, int y, int w, int h, float p, float a0, float a1, juce::Slider& s)
{
    LookAndFeel_V2::drawRotarySlider (g, x, y, w, h, p, a0, a1, s);
}

void vm01LAF::setMeterLevels (float inLeft, float inRight, float outLeft, float outRight)
{
    meterLevels[0] = inLeft;
    meterLevels[1] = inRight;
    meterLevels[2] = outLeft;
    meterLevels[3] = outRight;
}

juce::Colour vm01LAF::knobColour (float p)
{
    return juce::Colour (p * 0.6f + 0.05f, 0.3f, 0.8f, (juce::uint8) 255);
}
