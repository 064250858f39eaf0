/*
 * Draws every knob, linear slider and toggle of vm01LAF, choosing a style from the component's
 * width and name. Colours come from the look-and-feel's own colour table through tableColour, so
 * the editor must have set them there; unset IDs draw black. All texts use the typeface the
 * constructor loads, and value texts come from ValueText. The levels stored by setMeterLevels are
 * read only when a level knob is drawn, and pitchText only when a knob named "pitchslider" is
 * drawn.
 */
#include "lookandfeel/vm01LAF.h"

#include "lookandfeel/TypefaceData.h"
#include "lookandfeel/ValueText.h"

#include <cmath>

namespace
{
    using juce::Graphics;
    using juce::Justification;

    // Half-transparent white: the offset outline behind the large knob's text, and the meter
    // knob's text colour.
    const juce::Colour haloColour (0x80ffffff);

    // An ID the editor never set reads as opaque black (without the base's debug assertion).
    juce::Colour tableColour (const juce::LookAndFeel& laf, int id)
    {
        return laf.isColourSpecified (id) ? laf.findColour (id) : juce::Colours::black;
    }

    // Text rectangles are whole pixels, each number truncated toward zero.
    juce::Rectangle<int> pixelRect (float x, float y, float w, float h)
    {
        // Truncation, not rounding: 12.9 becomes 12, and a negative -0.5 becomes 0.
        return { (int) x, (int) y, (int) w, (int) h };
    }

    // A pie about (cx, cy) from angle `from` to angle `to` (clockwise from twelve o'clock),
    // started at (startX, startY) and closed back to it.
    void fillArcShape (Graphics& g, juce::Path& path, float startX, float startY,
                       float cx, float cy, float radius, float from, float to)
    {
        // The caller reuses one path for several shapes; without the clear, earlier shapes would
        // be filled again.
        path.clear();
        path.startNewSubPath (startX, startY);
        // The arc is not started as a new sub-path, so it joins the start point, and closing it
        // returns there.
        path.addCentredArc (cx, cy, radius, radius, 0.0f, from, to, false);
        path.closeSubPath();
        g.fillPath (path);
    }

    // Meter levels: not-a-number and negative levels show nothing, above full scale a
    // full red half-ring.
    struct MeterArc
    {
        float extent;
        juce::Colour colour;
    };

    MeterArc meterArc (float level)
    {
        // Examples: 0.5 fills half the half-ring in green; exactly 1.0 fills it all in green; 1.2
        // fills it all in red.
        const auto clean = std::isnan (level) ? 0.0f : std::max (0.0f, level);

        if (clean > 1.0f)
            return { 1.0f, juce::Colours::red };

        return { clean, juce::Colours::green };
    }
}

vm01LAF::vm01LAF()
{
    pi = std::atan (1.0f) * 4.0f;
    setMeterLevels (0.0f, 0.0f, 0.0f, 0.0f);

    // Each instance parses its own copy; JUCE's CustomTypeface inflates the zlib stream itself.
    juce::MemoryInputStream data (lafTypefaceData, (size_t) lafTypefaceDataSize, false);
    // typeface is reference-counted, so the Ptr owns the new CustomTypeface and releases it when
    // the look-and-feel is destroyed.
    typeface = new juce::CustomTypeface (data);
}

vm01LAF::~vm01LAF() = default;

void vm01LAF::setMeterLevels (float inLeft, float inRight, float outLeft, float outRight)
{
    meterLevels[0] = inLeft;
    meterLevels[1] = inRight;
    meterLevels[2] = outLeft;
    meterLevels[3] = outRight;
}

juce::Colour vm01LAF::knobColour (float p)
{
    // The hue runs from 0.05 at proportion 0 to 0.65 at proportion 1, so 0.5 gives 0.35;
    // saturation and brightness are fixed and the colour is opaque.
    return juce::Colour (p * 0.6f + 0.05f, 0.3f, 0.8f, (juce::uint8) 255);
}

//==============================================================================
void vm01LAF::drawRotarySlider (Graphics& g, int xi, int yi, int width, int height,
                                float p, float, float, juce::Slider& slider)
{
    const auto x = (float) xi, y = (float) yi, w = (float) width, h = (float) height;
    const auto name = slider.getName();
    const auto value = slider.getValue();
    const auto knob = knobColour (p);

    juce::Font font (typeface);
    juce::Path path;

    const auto dark = tableColour (*this, darkColourId);

    // Narrower than 30, any name: dark disc with a knob-coloured disc of two thirds the width
    // inside; at width 24 the inset is 4 and the inner disc 16.
    if (w < 30.0f)
    {
        g.setColour (dark);
        g.fillEllipse (x, y, w, h);
        g.setColour (knob);
        g.fillEllipse (x + w / 6.0f, y + w / 6.0f, 2.0f * w / 3.0f, 2.0f * w / 3.0f);
        return;
    }

    // Tested before the 48 limit, so a mixslider 30 or wider always takes this style.
    if (name.equalsIgnoreCase ("mixslider"))
    {
        const auto inset = w / 6.0f;
        const auto d = 2.0f * w / 3.0f;

        g.setColour (dark);
        g.fillEllipse (x, y, w, h);
        g.setColour (knob);
        g.fillEllipse (x + inset, y + inset, d, d);

        // The light segment above the chord at height d * (1 - p) of the inner disc.
        const auto chord = juce::jlimit (-1.0f, 1.0f, 2.0f * p - 1.0f);
        // jlimit keeps acos in its domain for proportions outside 0..1. At p 0.25 the chord is
        // -0.5 and f is 2pi/3, so the arc runs from eight o'clock over the top to four o'clock,
        // whose ends and the start point lie three quarters down the disc: light covers the top
        // three quarters, the knob colour shows in the bottom quarter. At p 0 the whole disc is
        // light, at p 1 none.
        const auto f = (float) std::acos ((double) chord);

        g.setColour (tableColour (*this, lightColourId));
        fillArcShape (g, path, x + inset + d / 2.0f, y + inset + d - d * p,
                      x + inset + d / 2.0f, y + inset + d / 2.0f, d / 2.0f, -f, f);

        g.setColour (dark);
        font.setHeight (w * 0.5f * 0.7f);
        g.setFont (font);
        g.drawText (velmora::wholeValueText (value), pixelRect (x + inset, y + inset, d, d),
                    Justification::centred, true);
        return;
    }

    // From width 30 up to but not including 48: the meter knob.
    if (w < 48.0f)
    {
        g.setColour (dark);
        g.fillEllipse (x, y, w, h);

        // Only the two level knobs have levels; a meter knob of any other name shows none.
        float left = 0.0f, right = 0.0f;

        if (name.equalsIgnoreCase ("inlevelslider"))        { left = meterLevels[0]; right = meterLevels[1]; }
        else if (name.equalsIgnoreCase ("outlevelslider"))  { left = meterLevels[2]; right = meterLevels[3]; }

        // The ring's diameter is five sixths of the width and it is centred on the knob; at width
        // 36 it is 30 across with radius 15, centre 18 in from the left and top.
        const auto side = 5.0f * w / 6.0f;
        const auto r = side * 0.5f;
        const auto cx = x + w / 12.0f + r;
        const auto cy = y + w / 12.0f + r;

        const auto l = meterArc (left);
        g.setColour (l.colour);
        // The left level grows clockwise from six o'clock up the left side: extent 0.5 reaches
        // nine o'clock, 1 reaches twelve.
        fillArcShape (g, path, cx, cy, cx, cy, r, -pi, pi * l.extent - pi);

        const auto rr = meterArc (right);
        g.setColour (rr.colour);
        // The right level grows counter-clockwise from six o'clock up the right side, mirroring
        // the left; extent 0 gives an empty arc.
        fillArcShape (g, path, cx, cy, cx, cy, r, pi, pi - pi * rr.extent);

        g.setColour (dark);
        // The dark centre disc, a third of the width, leaves only the outer band of the level arcs
        // visible.
        g.fillEllipse (x + w / 3.0f, y + w / 3.0f, w / 3.0f, w / 3.0f);

        // Proportion 0 points at -135 degrees and 1 at +135 degrees from twelve o'clock, a
        // 270-degree sweep.
        const auto a = (p * 1.5f - 0.75f) * pi;
        const auto s = w * 0.3334f;
        const auto orbit = 3.0f * w / 12.0f;

        g.setColour (haloColour);
        font.setHeight (w * 0.2f);
        g.setFont (font);
        // The value text's square box, a third of the width, is centred a quarter of the width
        // from the knob's centre in the pointer's direction, so the number travels with the knob.
        g.drawText (velmora::wholeValueText (value),
                    pixelRect (x + w / 2.0f + orbit * std::sin (a) - s / 2.0f,
                               y + w / 2.0f - orbit * std::cos (a) - s / 2.0f, s, s),
                    Justification::centred, true);
        return;
    }

    // The large knob: everything scales with the width.
    const auto a = (p * 1.5f - 0.75f) * pi;
    const auto cx = x + w * 0.5f;
    const auto cy = y + w * 0.5f;

    g.setColour (dark);
    // The dark pie leaves a 72-degree gap centred on the pointer angle. Its start point uses
    // integer halves of the width, and the vertical centre uses the width too, so the knob is
    // always square by its width.
    fillArcShape (g, path, (float) (xi + width / 2), (float) (yi + width / 2),
                  cx, cy, w * 0.5f, a + 0.2f * pi, a + 1.8f * pi);

    g.setColour (tableColour (*this, lightColourId));
    g.fillEllipse (x + w / 6.0f, y + w / 6.0f, 2.0f * w / 3.0f, 2.0f * w / 3.0f);

    const auto q = w / 6.0f;
    // Dot centres lie 5w/12 from the centre and dots are w/6 across, so their outer edges touch
    // the rim.
    const auto dotRadius = 5.0f * w / 12.0f;
    juce::Point<float> pointerCorner;

    g.setColour (dark);

    // The pointer angle a comes last so that pointerCorner is left on the pointer dot, where the
    // knob-coloured inner dot is drawn next.
    for (auto t : { a + 0.2f * pi, a + 1.8f * pi, a })
    {
        pointerCorner = { cx + dotRadius * std::sin (t) - q / 2.0f, cy - dotRadius * std::cos (t) - q / 2.0f };
        g.fillEllipse (pointerCorner.x, pointerCorner.y, q, q);
    }

    g.setColour (knob);
    g.fillEllipse (pointerCorner.x + q / 6.0f, pointerCorner.y + q / 6.0f, 2.0f * q / 3.0f, 2.0f * q / 3.0f);

    g.setColour (tableColour (*this, midColourId));
    g.fillEllipse (x + w * 0.25f, y + w * 0.25f, w * 0.5f, w * 0.5f);

    const auto text = velmora::largeKnobValueText (name, value, pitchText);

    g.setColour (haloColour);
    font.setHeight (w * 0.321f);
    g.setFont (font);

    // Four copies shifted one pixel diagonally form a halo outline before the ink text is drawn on
    // top.
    for (auto [dx, dy] : { std::pair (-1, -1), std::pair (-1, 1), std::pair (1, -1), std::pair (1, 1) })
        g.drawText (text, xi + dx, yi + dy, width, width, Justification::centred, true);

    g.setColour (tableColour (*this, inkColourId));
    g.drawText (text, xi, yi, width, width, Justification::centred, true);
}

//==============================================================================
void vm01LAF::drawLinearSliderBackground (Graphics&, int, int, int, int, float, float, float,
                                          juce::Slider::SliderStyle, juce::Slider&)
{
    // The thumb draws the whole slider, track bar included.
}

void vm01LAF::drawLinearSliderThumb (Graphics& g, int x, int y, int width, int h,
                                     float sliderPos, float, float, juce::Slider::SliderStyle,
                                     juce::Slider& slider)
{
    // t is the thumb's offset from the area's left and p its share of the width: x 10, width 200,
    // sliderPos 110 gives t 100 and p 0.5.
    const auto t = sliderPos - (float) x;

    // A drawing area without width has no proportion; such a slider takes the minimum's colour.
    const auto p = width > 0 ? t / (float) width : 0.0f;

    const auto name = slider.getName();
    const auto valueText = velmora::linearSliderValueText (name, slider.getValue());
    const auto light = tableColour (*this, lightColourId);
    const auto dark = tableColour (*this, darkColourId);

    g.setColour (dark);
    // The track bar is a sixth of h tall and starts h/1.2 below y; with h 24 it starts 20 below y
    // and is 4 tall.
    g.fillRect (0, (int) ((double) h / 1.2 + (double) y), width + h, h / 6);

    g.setColour (light);
    g.fillRect ((int) t, y, h, h);

    g.setColour (dark);
    g.fillEllipse (t, (float) y, (float) h, (float) h);

    // The inner disc is two thirds of h, inset by h/6 in integer division: with h 24 it is 16
    // across, inset 4.
    const auto inner = (float) ((double) h / 1.5);
    g.setColour (knobColour (p));
    g.fillEllipse (t + (float) (h / 6), (float) (y + h / 6), inner, inner);

    juce::Font font (typeface);
    font.setHeight ((float) h * 0.77f);
    g.setFont (font);

    const auto drawTexts = [&] (int left, int top)
    {
        g.drawText (name, left, top, width, h, Justification::topLeft, false);
        g.drawText (valueText, left, top, width, h, Justification::topRight, false);
    };

    // Light first, then ink one pixel up and left, so a light edge shows below and right of the
    // name on the left and the value on the right.
    g.setColour (light);
    drawTexts (x, y);
    g.setColour (tableColour (*this, inkColourId));
    drawTexts (x - 1, y - 1);
}

//==============================================================================
void vm01LAF::drawToggleButton (Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();
    const auto fw = (float) w, fh = (float) h;
    const auto on = button.getToggleState();
    const auto name = button.getName();

    // Narrower than 18: a square style. A height of exactly 24 swaps the colours to an accent fill
    // with a dark outline. On draws only the outer thirds, leaving the middle third unpainted; off
    // draws one full box.
    if (18.0f > fw)
    {
        const auto dark = tableColour (*this, darkColourId);
        const auto accent = tableColour (*this, accentColourId);
        const auto fill = h == 24 ? accent : dark;
        const auto outline = h == 24 ? dark : accent;

        const auto box = [&] (juce::Rectangle<float> r)
        {
            g.setColour (fill);
            g.fillRect (r);
            g.setColour (outline);
            g.drawRect (r, 0.5f);
        };

        if (on)
        {
            box ({ 0.0f, 0.0f, fw * 0.33333f, fh });
            box ({ fw * 0.66667f, 0.0f, fw * 0.33333f, fh });
        }
        else
        {
            g.setColour (fill);
            g.fillRect (0, 0, w, h);
            g.setColour (outline);
            g.drawRect (0.0f, 0.0f, fw, fh, 0.5f);
        }

        return;
    }

    // A disc of diameter h at the left with a centred letter; the letter is light while off and
    // letterWhenOn while on.
    const auto drawDisc = [&] (juce::Colour disc, juce::Colour letterWhenOn, const char* letter)
    {
        g.setColour (disc);
        g.fillEllipse (0.0f, 0.0f, fh, fh);
        g.setColour (on ? letterWhenOn : tableColour (*this, lightColourId));

        juce::Font font (typeface);
        font.setHeight (13.86f);
        g.setFont (font);
        g.drawText (letter, 0, 0, h, h, Justification::centred, true);
    };

    // The play and record discs are chosen by name at any width of 18 or more.
    if (name.equalsIgnoreCase ("play"))
    {
        drawDisc (juce::Colours::darkgreen, juce::Colours::lime, "p");
        return;
    }

    if (name.equalsIgnoreCase ("record"))
    {
        drawDisc (juce::Colours::darkred, juce::Colours::red, "r");
        return;
    }

    // Default pill: discs of diameter h at both ends joined by a rectangle from h/2 to w minus
    // h/2.
    g.setColour (tableColour (*this, darkColourId));
    g.fillEllipse (0.0f, 0.0f, fh, fh);
    g.fillEllipse (fw - fh, 0.0f, fh, fh);
    g.fillRect (h / 2, 0, w - h, h);

    // The inner pill is inset h/6 all round; its right disc starts at w minus 5h/6, so its edge
    // ends h/6 inside. On fills it with mid and writes light text, off fills it light with ink
    // text.
    const auto inner = fh / 1.5f;
    g.setColour (tableColour (*this, on ? midColourId : lightColourId));
    g.fillEllipse (fh / 6.0f, fh / 6.0f, inner, inner);
    g.fillEllipse (fw - fh / 1.2f, fh / 6.0f, inner, inner);
    g.fillRect (h / 2, h / 6, w - h, (2 * h) / 3);

    juce::Font font (typeface);
    font.setHeight (12.32f);
    g.setFont (font);
    g.setColour (tableColour (*this, on ? lightColourId : inkColourId));
    g.drawText (name, h / 2, h / 6, w - h, (2 * h) / 3, Justification::centred, true);
}
