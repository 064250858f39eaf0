#pragma once

#include "../lookandfeel/vm01LAF.h"

// What both editors share: the colour scheme that follows the colour knob, and the
// header and credit pill they paint around their controls.
namespace velmora
{
    // Sets mid, light and dark for colour value v, each first on the editor and then on
    // its look-and-feel, and repaints the whole editor.
    void updateColourScheme (juce::Component& editor, vm01LAF& lookAndFeel, float v);

    // The constructor's colours: the accent, the scheme of colour value 0, then the ink.
    void applyInitialColours (juce::Component& editor, vm01LAF& lookAndFeel, juce::Colour accent);

    struct HeaderLayout
    {
        int pillWidth;          // width of the header rectangles (254 quorvex, 230 zandrel)
        juce::String title;     // "velmora   quorvex"
    };

    // Background, header pill, maker badge, title and maker's name; leaves the font at the
    // title height in the context.
    void paintHeader (juce::Graphics&, const juce::Component& editor, const juce::Font& font, const HeaderLayout&);

    // The credit pill with its line of text, at the given top (162 quorvex, 96 zandrel).
    void paintCreditPill (juce::Graphics&, const juce::Component& editor, juce::Font font, int top);
}
