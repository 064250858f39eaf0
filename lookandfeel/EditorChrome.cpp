/*
 * Colours are written to both the editor and its look-and-feel by setOnBoth, and the paint
 * functions read them back from the editor alone. A single scheme value v yields mid, light and
 * dark colours through colourSchemeFor; applyInitialColours sets the accent, the scheme for v = 0
 * and the ink. createSlider and createToggle build a control, add it to the editor and make it
 * visible, and register the listener. paintHeader and paintCreditPill draw pills layered from
 * circles and rectangles at fixed positions.
 */
#include "lookandfeel/EditorChrome.h"

namespace velmora
{
    namespace
    {
        // The editor's paint reads its own colours; the controls are drawn with the
        // look-and-feel's, so every colour goes to both.
        void setOnBoth (juce::Component& editor, vm01LAF& lookAndFeel, int colourId, juce::Colour colour)
        {
            editor.setColour (colourId, colour);
            lookAndFeel.setColour (colourId, colour);
        }

        juce::Colour colourOf (const juce::Component& editor, int colourId)
        {
            // With false the colour is not taken from a parent component; what setOnBoth put on
            // the editor is read.
            return editor.findColour (colourId, false);
        }
    }

    // Subtracts whole units until the hue is at most 1, for inputs up to 7: 3.5 gives 0.5, 2.4
    // gives 0.4, and 1.0 stays 1.0.
    float reduceSchemeHue (float hue)
    {
        if (hue > 3.0f)  hue = hue - 3.0f;
        if (hue > 2.0f)  hue = hue - 2.0f;
        if (hue > 1.0f)  hue = hue - 1.0f;
        return hue;
    }

    // With v = 0.5: s is 0.25 and t is 1.5, so the light hue is 1.833, reduced to 0.833, and the
    // dark hue is 2.166, reduced to 0.166. With v = 0, mid is a half-bright grey, light is white
    // and dark is black.
    ColourScheme colourSchemeFor (float v)
    {
        const float s = v * 0.5f;
        const float t = v * 3.0f;
        const auto opaque = (juce::uint8) 255;

        return { juce::Colour (v, s, 0.5f, opaque),
                 juce::Colour (reduceSchemeHue (t + 0.333f), s, 1.0f, opaque),
                 juce::Colour (reduceSchemeHue (t + 0.666f), 1.0f, s, opaque) };
    }

    void updateColourScheme (juce::Component& editor, vm01LAF& lookAndFeel, float v)
    {
        const auto scheme = colourSchemeFor (v);
        setOnBoth (editor, lookAndFeel, vm01LAF::midColourId, scheme.mid);
        setOnBoth (editor, lookAndFeel, vm01LAF::lightColourId, scheme.light);
        setOnBoth (editor, lookAndFeel, vm01LAF::darkColourId, scheme.dark);
        // Repainted because the editor's paint reads these colours.
        editor.repaint();
    }

    void createSlider (std::unique_ptr<juce::Slider>& slider, const SliderSetup& setup,
                       juce::Component& editor, juce::Slider::Listener& listener)
    {
        slider = std::make_unique<juce::Slider> (setup.name);
        editor.addAndMakeVisible (*slider);
        slider->setRange (setup.minimum, setup.maximum, setup.interval);
        slider->setSliderStyle (setup.style);
        // Every slider is given no text box; the read-only flag and size are still passed on.
        slider->setTextBoxStyle (juce::Slider::NoTextBox, setup.textBoxReadOnly, setup.textBoxWidth, setup.textBoxHeight);
        slider->addListener (&listener);

        // A skew of 0 keeps the slider's default; false makes the skew not symmetric.
        if (setup.skew != 0.0)
            slider->setSkewFactor (setup.skew, false);
    }

    void createToggle (std::unique_ptr<juce::ToggleButton>& toggle, const ToggleSetup& setup,
                       juce::Component& editor, juce::Button::Listener& listener)
    {
        toggle = std::make_unique<juce::ToggleButton> (setup.name);
        editor.addAndMakeVisible (*toggle);

        // Without buttonText, the text given at construction stays.
        if (setup.buttonText != nullptr)
            toggle->setButtonText (juce::translate (setup.buttonText));

        toggle->addListener (&listener);
    }

    void applyInitialColours (juce::Component& editor, vm01LAF& lookAndFeel, juce::Colour accent)
    {
        setOnBoth (editor, lookAndFeel, vm01LAF::accentColourId, accent);
        // The scheme for v = 0 sets mid, light and dark.
        updateColourScheme (editor, lookAndFeel, 0.0f);
        setOnBoth (editor, lookAndFeel, vm01LAF::inkColourId, juce::Colour (0xff000000));
    }

    void paintHeader (juce::Graphics& g, const juce::Component& editor, const juce::Font& font, const HeaderLayout& layout)
    {
        // Left edge of the right-hand end cap; the pill's rectangles run from x 24 for pillWidth.
        const auto capX = (float) layout.rightCapX;

        g.fillAll (colourOf (editor, vm01LAF::lightColourId));

        // Outer pill, light ring, inner band.
        g.setColour (colourOf (editor, vm01LAF::darkColourId));
        // Three layers, each inset 3 pixels from the one before: dark, light, then a dark inner
        // band that has no left cap.
        g.fillEllipse (6.0f, 6.0f, 36.0f, 36.0f);
        g.fillEllipse (capX, 6.0f, 36.0f, 36.0f);
        g.fillRect (24, 6, layout.pillWidth, 36);

        g.setColour (colourOf (editor, vm01LAF::lightColourId));
        g.fillEllipse (9.0f, 9.0f, 30.0f, 30.0f);
        g.fillEllipse (capX + 3.0f, 9.0f, 30.0f, 30.0f);
        g.fillRect (24, 9, layout.pillWidth, 30);

        g.setColour (colourOf (editor, vm01LAF::darkColourId));
        g.fillEllipse (capX + 6.0f, 12.0f, 24.0f, 24.0f);
        g.fillRect (24, 12, layout.pillWidth, 24);

        // Maker badge.
        g.setColour (colourOf (editor, vm01LAF::accentColourId));
        // Circles at x 12 and 120, 24 pixels across, with centres at 24 and 132, joined by the
        // rectangle from 24 to 132.
        g.fillEllipse (12.0f, 12.0f, 24.0f, 24.0f);
        g.fillEllipse (120.0f, 12.0f, 24.0f, 24.0f);
        g.fillRect (24, 12, 108, 24);

        auto titleFont = font;
        titleFont.setHeight (titleTextHeight);
        g.setFont (titleFont);

        g.setColour (colourOf (editor, vm01LAF::lightColourId));
        g.drawText (juce::translate (layout.title), juce::Rectangle<float> (22.0f, 9.0f, 386.0f, 30.0f),
                    juce::Justification::centredLeft, true);

        // The maker's name again in ink, offset so that the light drawing edges it.
        g.setColour (colourOf (editor, vm01LAF::inkColourId));
        // Starts 2 pixels right of and 1 pixel below the title text.
        g.drawText (juce::translate ("velmora"), juce::Rectangle<float> (24.0f, 10.0f, 186.0f, 30.0f),
                    juce::Justification::centredLeft, true);
    }

    // font is taken by value, so setting its height does not touch the caller's.
    void paintCreditPill (juce::Graphics& g, const juce::Component& editor, juce::Font font, int top)
    {
        const auto y = (float) top;

        g.setColour (colourOf (editor, vm01LAF::midColourId));
        // 18-pixel circles centred at x 189 and 459, joined by a rectangle of the same span; the
        // dark layer is inset 3 pixels.
        g.fillEllipse (180.0f, y, 18.0f, 18.0f);
        g.fillEllipse (450.0f, y, 18.0f, 18.0f);
        g.fillRect (189, top, 270, 18);

        g.setColour (colourOf (editor, vm01LAF::darkColourId));
        g.fillEllipse (183.0f, y + 3.0f, 12.0f, 12.0f);
        g.fillEllipse (453.0f, y + 3.0f, 12.0f, 12.0f);
        g.fillRect (189, top + 3, 270, 12);

        font.setHeight (creditTextHeight);
        g.setFont (font);
        g.setColour (colourOf (editor, vm01LAF::lightColourId));
        g.drawText (juce::translate ("version 9.1.0"), juce::Rectangle<float> (189.0f, y, 270.0f, 18.0f),
                    juce::Justification::centred, true);
    }
}
