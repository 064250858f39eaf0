/*
 * Builds the phase shifter's editor: nine knobs and five toggles are made from setup tables, each
 * is attached to its parameter, and all are placed at fixed positions in a 474 by 186 window. A
 * 200 ms timer first follows silent parameter changes, then calls showPeakLevels, repaints the two
 * level knobs and recolours the editor only when the colour knob's value has changed. paint draws
 * the header, six captions under the knob row and the credit pill.
 */
#include "quorvex/QuorvexEditor.h"

#include "lookandfeel/EditorChrome.h"
#include "quorvex/QuorvexParameterIDs.h"

QuorvexAudioProcessorEditor::QuorvexAudioProcessorEditor (QuorvexAudioProcessor& p,
                                                          juce::AudioProcessorValueTreeState& state)
    : EditorBase (p, state)
{
    constexpr auto rotary = juce::Slider::RotaryHorizontalVerticalDrag;

    // Rows pair with the sliders array below by position, so the two arrays must keep the same
    // order; the loop counts the rows, so sliders needs at least as many entries.
    const velmora::SliderSetup knobs[] =
    {
        { "freqslider",      300.0, 3000.0, 0.0, rotary, false, 80, 20, 0.3 },
        { "bandwidthslider", 0.1,   10.0,   0.0, rotary, false, 80, 20, 0.3 },
        { "feedbackslider",  0.0,   100.0,  0.0, rotary, false, 80, 20 },
        { "lfofreqslider",   0.01,  10.0,   0.0, rotary, false, 80, 20, 0.25 },
        { "lfodepthslider",  0.0,   100.0,  0.0, rotary, false, 80, 20 },
        { "lfoshapeslider3", 0.0,   2.0,    1.0, rotary, false, 80, 20 },
        { "color slider",    0.0,   1.0,    0.0, rotary, true,  80, 20 },
        { "outlevelslider", -20.0,  20.0,   1.0, rotary, true,  80, 20 },
        { "inlevelslider",  -20.0,  20.0,   1.0, rotary, true,  80, 20 },
    };

    // Pointers to the member slots, so createSlider can fill each member in place; entry i
    // receives row i of knobs.
    std::unique_ptr<juce::Slider>* const sliders[] =
    {
        &freqSlider, &bandwidthSlider, &feedbackSlider, &lfoFreqSlider, &lfoDepthSlider,
        &lfoShapeSlider, &colorSlider, &outLevelSlider, &inLevelSlider
    };

    for (size_t i = 0; i < std::size (knobs); ++i)
        velmora::createSlider (*sliders[i], knobs[i], *this, *this);

    // Paired by position with the buttons array below, as with the knobs; tempolock is second
    // here, which is why out360Button leads the buttons list.
    const velmora::ToggleSetup toggles[] =
    {
        { "360out",    "360 out" },
        { "tempolock", nullptr },
        { "720out",    "720 out" },
        { "1080out",   "1080 out" },
        { "1440out",   "1440 out" },
    };

    std::unique_ptr<juce::ToggleButton>* const buttons[] =
    {
        &out360Button, &tempoLockButton, &out720Button, &out1080Button, &out1440Button
    };

    for (size_t i = 0; i < std::size (toggles); ++i)
        velmora::createToggle (*buttons[i], toggles[i], *this, *this);

    // Comes after every control exists, because a change of size can call resized, which
    // dereferences each slider and button pointer.
    setSize (474, 186);

    // The attachments replace the ranges above with the parameters' own (the level knobs
    // become continuous) and move every control to its parameter's value.
    namespace ID = quorvex::ID;

    frequencyAttachment = attach (ID::frequency, *freqSlider);
    bandwidthAttachment = attach (ID::bandwidth, *bandwidthSlider);
    feedbackAttachment  = attach (ID::feedback,  *feedbackSlider);
    lfoSpeedAttachment  = attach (ID::lfoSpeed,  *lfoFreqSlider);
    lfoDepthAttachment  = attach (ID::lfoDepth,  *lfoDepthSlider);
    lfoShapeAttachment  = attach (ID::lfoShape,  *lfoShapeSlider);
    colorAttachment     = attach (ID::color,     *colorSlider);
    outGainAttachment   = attach (ID::outGain,   *outLevelSlider);
    inGainAttachment    = attach (ID::inGain,    *inLevelSlider);

    out360Attachment    = attach (ID::out360,    *out360Button);
    tempoLockAttachment = attach (ID::tempoLock, *tempoLockButton);
    out720Attachment    = attach (ID::out720,    *out720Button);
    out1080Attachment   = attach (ID::out1080,   *out1080Button);
    out1440Attachment   = attach (ID::out1440,   *out1440Button);

    setLookAndFeel (&lookAndFeel);

    // The scheme of colour value 0 whatever the knob says; the first tick applies the knob's.
    velmora::applyInitialColours (*this, lookAndFeel, juce::Colour (accentColour));

    startTimer (200);
}

//==============================================================================
void QuorvexAudioProcessorEditor::paint (juce::Graphics& g)
{
    juce::Font font (lookAndFeel.typeface);

    velmora::paintHeader (g, *this, font, { 254, "velmora   quorvex", 260 });

    // Still in ink from the maker's name.
    font.setHeight (velmora::captionTextHeight);
    g.setFont (font);

    const char* const captions[] = { "frequency", "width", "feedback", "modfreq", "moddepth", "modshape" };

    // Caption i sits at x = 6 + 78 * i, so i = 0 gives 6 and i = 5 gives 396. These match the x of
    // the six knobs in resized, and y = 120 is each knob's bottom edge (48 + 72).
    for (int i = 0; i < 6; ++i)
        g.drawText (juce::translate (captions[i]), juce::Rectangle<float> ((float) (6 + 78 * i), 120.0f, 72.0f, 15.0f),
                    juce::Justification::centred, true);

    velmora::paintCreditPill (g, *this, font, 162);
}

// Positions are fixed and do not follow the editor's size; moving a knob here also means moving
// its caption in paint.
void QuorvexAudioProcessorEditor::resized()
{
    freqSlider->setBounds (6, 48, 72, 72);
    bandwidthSlider->setBounds (84, 48, 72, 72);
    feedbackSlider->setBounds (162, 48, 72, 72);
    lfoFreqSlider->setBounds (240, 48, 72, 72);
    lfoDepthSlider->setBounds (318, 48, 72, 72);
    lfoShapeSlider->setBounds (396, 48, 72, 72);
    colorSlider->setBounds (6, 162, 18, 18);
    outLevelSlider->setBounds (432, 6, 36, 36);
    inLevelSlider->setBounds (390, 6, 36, 36);
    out360Button->setBounds (6, 138, 72, 18);
    tempoLockButton->setBounds (384, 138, 84, 18);
    out720Button->setBounds (84, 138, 72, 18);
    out1080Button->setBounds (162, 138, 72, 18);
    out1440Button->setBounds (240, 138, 72, 18);
}

// Runs every 200 ms on the message thread, started as the constructor's last step.
void QuorvexAudioProcessorEditor::timerCallback()
{
    // First, so that the colour check below sees an imported colour.
    followSilentParameterChanges();
    showPeakLevels();

    outLevelSlider->repaint();
    inLevelSlider->repaint();

    // Recolouring repaints the whole editor, so only when the knob has moved.
    const auto v = (float) colorSlider->getValue();

    // An exact comparison is enough here: any new knob value, however small the change, recolours
    // once, and an unchanged value returns before any repaint of the whole editor.
    if (v == lastColorValue)
        return;

    lastColorValue = v;
    velmora::updateColourScheme (*this, lookAndFeel, v);
}
