/*
 * Renders vm01LAF drawing into software ARGB images and reads pixels back for assertions. A test
 * sets distinct palette colours with applyPalette, then draws either one knob through
 * drawRotarySlider (renderRotary) or a whole component through its own paint (renderComponent),
 * each onto a blank image filled with the background colour. The result is probed with hasColour,
 * countColour, furthestFrom or sameImage; polar turns a radius and clockwise angle into the point
 * to probe. saveArtefact writes an enlarged PNG copy under "laf/".
 */
#pragma once

// Rendering controls drawn by vm01LAF into software images, and reading pixels back.
#include "lookandfeel/vm01LAF.h"
#include "tests/support/ImageArtefact.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lafTest
{
    // Distinct opaque colours for the five IDs and for the paper under each control.
    const juce::Colour dark       { 0xff102050 };
    const juce::Colour light      { 0xffe8e0a0 };
    const juce::Colour ink        { 0xff900090 };
    const juce::Colour mid        { 0xff40a0c0 };
    const juce::Colour accent     { 0xffff8000 };
    // Never set as a colour ID, so any pixel still this colour was left undrawn.
    const juce::Colour background { 0xff00ffff };

    // Sets the colours on the look-and-feel only; the background stays a property of the image.
    inline void applyPalette (vm01LAF& laf)
    {
        laf.setColour (vm01LAF::darkColourId, dark);
        laf.setColour (vm01LAF::lightColourId, light);
        laf.setColour (vm01LAF::inkColourId, ink);
        laf.setColour (vm01LAF::midColourId, mid);
        laf.setColour (vm01LAF::accentColourId, accent);
    }

    inline juce::Image blankImage (int w, int h)
    {
        // A software image keeps its pixels in memory, so getPixelAt returns exactly what was
        // drawn; it starts cleared and is then filled opaque.
        juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
        juce::Graphics (image).fillAll (background);
        return image;
    }

    // A rotary knob drawn straight through drawRotarySlider, at proportion p.
    inline juce::Image renderRotary (vm01LAF& laf, const juce::String& name, int w, int h, float p,
                                     double value = 0.0, float startAngle = 0.0f, float endAngle = 0.0f)
    {
        // The slider is never sized or attached; the drawing area comes only from the arguments
        // passed to drawRotarySlider.
        juce::Slider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
        slider.setName (name);
        // A wide range keeps setValue from clamping test values such as 440 or -20, while the
        // drawn proportion comes from p.
        slider.setRange (-1.0e6, 1.0e6);
        slider.setValue (value, juce::dontSendNotification);

        auto image = blankImage (w, h);
        juce::Graphics g (image);
        laf.drawRotarySlider (g, 0, 0, w, h, p, startAngle, endAngle, slider);
        return image;
    }

    // Paints a whole component with the look-and-feel, as its editor would.
    inline juce::Image renderComponent (vm01LAF& laf, juce::Component& component)
    {
        // Detaching after painting leaves the component without a pointer to laf, which the caller
        // may destroy first.
        component.setLookAndFeel (&laf);
        auto image = blankImage (component.getWidth(), component.getHeight());
        {
            juce::Graphics g (image);
            component.paintEntireComponent (g, false);
        }
        component.setLookAndFeel (nullptr);
        return image;
    }

    // The pixel that contains the point (x, y).
    inline juce::Colour pixelAt (const juce::Image& image, float x, float y)
    {
        // Taking the floor before casting maps (2.5, 16.5) to pixel (2, 16) and keeps negative
        // coordinates from truncating toward zero.
        return image.getPixelAt ((int) std::floor (x), (int) std::floor (y));
    }

    // Angles clockwise from twelve o'clock.
    inline juce::Point<float> polar (float cx, float cy, float radius, float angle)
    {
        // Angle 0 points up and pi/2 to the right, as y grows downward; polar (18, 18, 10.5, 0.25
        // pi) is about (25.4, 10.6).
        return { cx + radius * std::sin (angle), cy - radius * std::cos (angle) };
    }

    inline bool sameColour (juce::Colour a, juce::Colour b, int tolerance = 4)
    {
        // All four channels, alpha included, must each lie within the tolerance.
        return std::abs (a.getRed() - b.getRed()) <= tolerance
            && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance
            && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
    }

    inline ::testing::AssertionResult hasColour (const juce::Image& image, juce::Point<float> at,
                                                 juce::Colour expected, int tolerance = 4)
    {
        const auto actual = pixelAt (image, at.x, at.y);

        if (sameColour (actual, expected, tolerance))
            return ::testing::AssertionSuccess();

        // The failure message reports the probed point, the actual colour and the expected colour.
        return ::testing::AssertionFailure() << "pixel at (" << at.x << ", " << at.y << ") is "
                                             << actual.toDisplayString (true) << ", expected "
                                             << expected.toDisplayString (true);
    }

    // Number of pixels in the area close to the colour.
    inline int countColour (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 24)
    {
        // The default tolerance of 24 is looser than hasColour's, so anti-aliased edges still
        // count.
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (sameColour (image.getPixelAt (x, y), colour, tolerance))
                    ++count;

        return count;
    }

    // The pixel of the area that differs most from the colour: the core of a text drawn over it.
    inline juce::Colour furthestFrom (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        juce::Colour furthest = colour;
        // Starting at -1 lets the first pixel always replace the colour; an empty area returns the
        // colour itself, and ties keep the earliest pixel in row-major order. Alpha is ignored in
        // the distance.
        int largest = -1;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                const auto distance = std::abs (c.getRed() - colour.getRed()) + std::abs (c.getGreen() - colour.getGreen())
                                        + std::abs (c.getBlue() - colour.getBlue());

                if (distance > largest)
                {
                    largest = distance;
                    furthest = c;
                }
            }

        return furthest;
    }

    inline bool sameImage (const juce::Image& a, const juce::Image& b)
    {
        // Images of different sizes are unequal without comparing pixels; otherwise every pixel
        // must match exactly.
        if (a.getBounds() != b.getBounds())
            return false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }

    // The image four times its size, as its pixels are small.
    inline void saveArtefact (const juce::Image& image, const juce::String& name)
    {
        // Low resampling quality keeps the enlarged pixels hard-edged.
        velmora::test::saveImageArtefact (image.rescaled (image.getWidth() * 4, image.getHeight() * 4, juce::Graphics::lowResamplingQuality),
                                          "laf/" + name + ".png");
    }
}
