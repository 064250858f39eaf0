#pragma once

#include "lookandfeel/vm01LAF.h"

// What both editors share: the colour scheme that follows the colour knob, the control
// set-up, and the header and credit pill they paint around their controls.
namespace velmora
{
    /** Text heights of the editors' own painting: single-precision products with 0.77
        (the title's is 23.099998, one step below the float nearest 23.1).
    */
    constexpr float titleTextHeight   = 0.77f * 30.0f;
    constexpr float captionTextHeight = 0.77f * 18.0f;
    constexpr float creditTextHeight  = 0.77f * 16.0f;

    /** The three colours that follow the colour knob. */
    struct ColourScheme
    {
        juce::Colour mid, light, dark;
    };

    /** Brings a scheme hue back below 1 in three steps (minus 3, minus 2, minus 1), each
        only when the value is strictly above its bound: 2.0 becomes 1.0, 1.0 stays 1.0.
    */
    float reduceSchemeHue (float hue);

    /** The scheme of colour value v (normally 0 to 1), in single precision. */
    ColourScheme colourSchemeFor (float v);

    /** Sets mid, light and dark for colour value v, each first on the editor and then on
        its look-and-feel, and repaints the whole editor.
    */
    void updateColourScheme (juce::Component& editor, vm01LAF& lookAndFeel, float v);

    /** How an editor first sets up one of its sliders (the attachment later gives it the
        parameter's own range and skew).
    */
    struct SliderSetup
    {
        const char* name;
        double minimum, maximum, interval;
        juce::Slider::SliderStyle style;
        bool textBoxReadOnly;
        int textBoxWidth, textBoxHeight;
        double skew = 0.0;      ///< 0: none
    };

    /** One slider completely set up before the next: created with its name, shown, ranged,
        styled, its text box removed, listened to, and skewed where a skew is given.
    */
    void createSlider (std::unique_ptr<juce::Slider>& slider, const SliderSetup& setup,
                       juce::Component& editor, juce::Slider::Listener& listener);

    /** A toggle: the look-and-feel labels it with its name, never with its button text. */
    struct ToggleSetup
    {
        const char* name;
        const char* buttonText;     ///< set through the translation lookup; nullptr: none
    };

    /** One toggle: created with its name, shown, given its button text, listened to. */
    void createToggle (std::unique_ptr<juce::ToggleButton>& toggle, const ToggleSetup& setup,
                       juce::Component& editor, juce::Button::Listener& listener);

    /** The constructor's colours: the accent, the scheme of colour value 0, then the ink. */
    void applyInitialColours (juce::Component& editor, vm01LAF& lookAndFeel, juce::Colour accent);

    /** The header's right end is not tied to the rectangles' width (quorvex: rectangles 254
        wide, outer right ellipse at x 260; zandrel: 230 and 234), so both are given.
    */
    struct HeaderLayout
    {
        HeaderLayout (int pillWidthToUse, juce::String titleToUse, int rightCapXToUse)
            : pillWidth (pillWidthToUse), title (std::move (titleToUse)), rightCapX (rightCapXToUse) {}

        int pillWidth;          // width of the header rectangles (254 quorvex, 230 zandrel)
        juce::String title;     // "velmora   quorvex"; translated when painted
        int rightCapX;          // x of the outer right-hand ellipse (260 quorvex, 234 zandrel);
                                // the light ring's lies 3 further right, the inner band's 6
    };

    /** Background, header pill, maker badge, title and maker's name (texts translated);
        leaves the context with the font at the title height and the colour at ink.
    */
    void paintHeader (juce::Graphics&, const juce::Component& editor, const juce::Font& font, const HeaderLayout&);

    /** The credit pill with its line of text, at the given top (162 quorvex, 96 zandrel). */
    void paintCreditPill (juce::Graphics&, const juce::Component& editor, juce::Font font, int top);
}
