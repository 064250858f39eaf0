#include "QuorvexEditor.h"

#include "../common/EditorChrome.h"

namespace
{
    struct ToggleSpec
    {
        const char* name;
        const char* buttonText;    // nullptr: keeps its name as text
    };

    const juce::Colour accentColour (0xff007ba7);
}

QuorvexAudioProcessorEditor::QuorvexAudioProcessorEditor (QuorvexAudioProcessor& p,
                                                          juce::AudioProcessorValueTreeState& state)
    : AudioProcessorEditor (p), valueTreeState (state)
{
    constexpr auto rotary = juce::Slider::RotaryHorizontalVerticalDrag;

    // Each knob's set-up and its skew (0: none).
    const std::pair<velmora::SliderSetup, double> knobs[] =
    {
        { { "freqslider",      300.0, 3000.0, 0.0, rotary, false, 80, 20 }, 0.3 },
        { { "bandwidthslider", 0.1,   10.0,   0.0, rotary, false, 80, 20 }, 0.3 },
        { { "feedbackslider",  0.0,   100.0,  0.0, rotary, false, 80, 20 }, 0.0 },
        { { "lfofreqslider",   0.01,  10.0,   0.0, rotary, false, 80, 20 }, 0.25 },
        { { "lfodepthslider",  0.0,   100.0,  0.0, rotary, false, 80, 20 }, 0.0 },
        { { "lfoshapeslider3", 0.0,   2.0,    1.0, rotary, false, 80, 20 }, 0.0 },
        { { "color slider",    0.0,   1.0,    0.0, rotary, true,  80, 20 }, 0.0 },
        { { "outlevelslider", -20.0,  20.0,   1.0, rotary, true,  80, 20 }, 0.0 },
        { { "inlevelslider",  -20.0,  20.0,   1.0, rotary, true,  80, 20 }, 0.0 },
    };

    std::unique_ptr<juce::Slider>* const sliders[] =
    {
        &freqSlider, &bandwidthSlider, &feedbackSlider, &lfoFreqSlider, &lfoDepthSlider,
        &lfoShapeSlider, &colorSlider, &outLevelSlider, &inLevelSlider
    };

    for (size_t i = 0; i < std::size (knobs); ++i)
    {
        const auto& [setup, skew] = knobs[i];
        auto& slider = *sliders[i];

        velmora::createSlider (slider, setup, *this, *this);

        if (skew != 0.0)
            slider->setSkewFactor (skew, false);
    }

    const ToggleSpec toggles[] =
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
    {
        auto& button = *buttons[i];

        // The look-and-feel labels a toggle with its component name, never with this text.
        button = std::make_unique<juce::ToggleButton> (toggles[i].name);
        addAndMakeVisible (*button);

        if (toggles[i].buttonText != nullptr)
            button->setButtonText (juce::translate (toggles[i].buttonText));

        button->addListener (this);
    }

    setSize (474, 186);

    // The attachments replace the ranges above with the parameters' own (the level knobs
    // become continuous) and move every control to its parameter's value.
    frequencyAttachment = std::make_unique<SliderAttachment> (valueTreeState, "frequency", *freqSlider);
    bandwidthAttachment = std::make_unique<SliderAttachment> (valueTreeState, "bandwidth", *bandwidthSlider);
    feedbackAttachment  = std::make_unique<SliderAttachment> (valueTreeState, "feedback", *feedbackSlider);
    lfoSpeedAttachment  = std::make_unique<SliderAttachment> (valueTreeState, "lfospeed", *lfoFreqSlider);
    lfoDepthAttachment  = std::make_unique<SliderAttachment> (valueTreeState, "lfodepth", *lfoDepthSlider);
    lfoShapeAttachment  = std::make_unique<SliderAttachment> (valueTreeState, "lfoshape", *lfoShapeSlider);
    colorAttachment     = std::make_unique<SliderAttachment> (valueTreeState, "color", *colorSlider);
    outGainAttachment   = std::make_unique<SliderAttachment> (valueTreeState, "outgain", *outLevelSlider);
    inGainAttachment    = std::make_unique<SliderAttachment> (valueTreeState, "ingain", *inLevelSlider);

    out360Attachment    = std::make_unique<ButtonAttachment> (valueTreeState, "360out", *out360Button);
    tempoLockAttachment = std::make_unique<ButtonAttachment> (valueTreeState, "tempolock", *tempoLockButton);
    out720Attachment    = std::make_unique<ButtonAttachment> (valueTreeState, "720out", *out720Button);
    out1080Attachment   = std::make_unique<ButtonAttachment> (valueTreeState, "1080out", *out1080Button);
    out1440Attachment   = std::make_unique<ButtonAttachment> (valueTreeState, "1440out", *out1440Button);

    setLookAndFeel (&lookAndFeel);

    // The scheme of colour value 0 whatever the knob says; the first tick applies the knob's.
    velmora::applyInitialColours (*this, lookAndFeel, accentColour);

    startTimer (200);
}

QuorvexAudioProcessorEditor::~QuorvexAudioProcessorEditor()
{
    // Attachments first, so that no parameter change can reach a deleted control.
    frequencyAttachment.reset();
    bandwidthAttachment.reset();
    feedbackAttachment.reset();
    lfoSpeedAttachment.reset();
    lfoDepthAttachment.reset();
    lfoShapeAttachment.reset();
    colorAttachment.reset();
    outGainAttachment.reset();
    inGainAttachment.reset();
    out360Attachment.reset();
    tempoLockAttachment.reset();
    out720Attachment.reset();
    out1080Attachment.reset();
    out1440Attachment.reset();

    freqSlider.reset();
    bandwidthSlider.reset();
    feedbackSlider.reset();
    lfoFreqSlider.reset();
    lfoDepthSlider.reset();
    lfoShapeSlider.reset();
    colorSlider.reset();
    outLevelSlider.reset();
    inLevelSlider.reset();
    out360Button.reset();
    tempoLockButton.reset();
    out720Button.reset();
    out1080Button.reset();
    out1440Button.reset();

    // JUCE 7 checks that no component still uses a look-and-feel when it is deleted.
    setLookAndFeel (nullptr);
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

    for (int i = 0; i < 6; ++i)
        g.drawText (juce::translate (captions[i]), juce::Rectangle<float> ((float) (6 + 78 * i), 120.0f, 72.0f, 15.0f),
                    juce::Justification::centred, true);

    velmora::paintCreditPill (g, *this, font, 162);
}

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

void QuorvexAudioProcessorEditor::timerCallback()
{
    velmora::showPeakLevels (lookAndFeel, static_cast<const QuorvexAudioProcessor&> (processor).getPeakMeters());

    outLevelSlider->repaint();
    inLevelSlider->repaint();

    // Recolouring repaints the whole editor, so only when the knob has moved.
    const auto v = (float) colorSlider->getValue();

    if (v == lastColorValue)
        return;

    lastColorValue = v;
    velmora::updateColourScheme (*this, lookAndFeel, v);
}

void QuorvexAudioProcessorEditor::sliderValueChanged (juce::Slider*) {}
void QuorvexAudioProcessorEditor::buttonClicked (juce::Button*) {}
