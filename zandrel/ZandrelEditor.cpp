#include "ZandrelEditor.h"

#include "ZandrelProcessor.h"
#include "../common/EditorChrome.h"

ZandrelAudioProcessorEditor::ZandrelAudioProcessorEditor (ZandrelAudioProcessor& p,
                                                          juce::AudioProcessorValueTreeState& state)
    : AudioProcessorEditor (p), valueTreeState (state)
{
    using S = juce::Slider;

    velmora::createSlider (midGainSlider,  { "mid gain",       -12.0, 12.0, 0.0, S::LinearHorizontal,             false, 0,  200 }, *this, *this);
    velmora::createSlider (sideGainSlider, { "side gain",      -12.0, 12.0, 0.0, S::LinearHorizontal,             false, 0,  0 },   *this, *this);
    velmora::createSlider (colorSlider,    { "color slider",     0.0,  1.0, 0.0, S::RotaryHorizontalVerticalDrag, true,  80, 20 },  *this, *this);
    velmora::createSlider (inLevelSlider,  { "inlevelslider",  -20.0, 20.0, 1.0, S::RotaryHorizontalVerticalDrag, true,  80, 20 },  *this, *this);
    velmora::createSlider (outLevelSlider, { "outlevelslider", -20.0, 20.0, 1.0, S::RotaryHorizontalVerticalDrag, true,  80, 20 },  *this, *this);

    // The look-and-feel labels the toggle with its component name; this text is never drawn.
    directionButton = std::make_unique<juce::ToggleButton> ("directionbutton");
    addAndMakeVisible (*directionButton);
    directionButton->setButtonText (juce::translate ("direction"));
    directionButton->addListener (this);

    setSize (474, 120);

    // The attachments replace the ranges above with the parameters' own (the level knobs
    // become continuous) and move each control to its parameter's current value.
    midGainAttachment   = std::make_unique<SliderAttachment> (valueTreeState, "midgain",   *midGainSlider);
    sideGainAttachment  = std::make_unique<SliderAttachment> (valueTreeState, "sidegain",  *sideGainSlider);
    colorAttachment     = std::make_unique<SliderAttachment> (valueTreeState, "color",     *colorSlider);
    outGainAttachment   = std::make_unique<SliderAttachment> (valueTreeState, "outgain",   *outLevelSlider);
    inGainAttachment    = std::make_unique<SliderAttachment> (valueTreeState, "ingain",    *inLevelSlider);
    directionAttachment = std::make_unique<ButtonAttachment> (valueTreeState, "direction", *directionButton);

    setLookAndFeel (&lookAndFeel);

    // The scheme of colour value 0 until the first tick, whatever the colour parameter holds.
    velmora::applyInitialColours (*this, lookAndFeel, juce::Colour (accentColour));

    startTimer (200);
}

ZandrelAudioProcessorEditor::~ZandrelAudioProcessorEditor()
{
    // Attachments first: no parameter change may reach a deleted control.
    midGainAttachment.reset();
    sideGainAttachment.reset();
    colorAttachment.reset();
    outGainAttachment.reset();
    inGainAttachment.reset();
    directionAttachment.reset();

    midGainSlider.reset();
    sideGainSlider.reset();
    colorSlider.reset();
    inLevelSlider.reset();
    outLevelSlider.reset();
    directionButton.reset();

    // The member look-and-feel dies before the component base; leave no reference to it.
    setLookAndFeel (nullptr);
}

void ZandrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    const juce::Font font (lookAndFeel.typeface);

    velmora::paintHeader (g, *this, font, { 230, "velmora   zandrel", 234 });
    velmora::paintCreditPill (g, *this, font, 96);
}

void ZandrelAudioProcessorEditor::resized()
{
    // Fixed bounds, whatever size a host gives the window.
    midGainSlider  ->setBounds (6,   48, 462, 18);
    sideGainSlider ->setBounds (6,   72, 462, 18);
    colorSlider    ->setBounds (6,   96, 18,  18);
    inLevelSlider  ->setBounds (390, 6,  36,  36);
    outLevelSlider ->setBounds (432, 6,  36,  36);
    directionButton->setBounds (30,  96, 84,  18);
}

void ZandrelAudioProcessorEditor::timerCallback()
{
    velmora::showPeakLevels (lookAndFeel, static_cast<const ZandrelAudioProcessor&> (processor).getPeakMeters());

    // Applied on every tick; its whole-editor repaint also animates the meters.
    if (colorSlider != nullptr)
        velmora::updateColourScheme (*this, lookAndFeel, (float) colorSlider->getValue());

    if (directionButton != nullptr)
    {
        auto* direction = valueTreeState.getParameter ("direction");
        const float value = valueTreeState.getRawParameterValue ("direction")->load();

        directionButton->setName (direction->getText (direction->convertTo0to1 (value), 20));
        directionButton->repaint();
    }
}

void ZandrelAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    if (slider == colorSlider.get())
        velmora::updateColourScheme (*this, lookAndFeel, (float) slider->getValue());
}

void ZandrelAudioProcessorEditor::buttonClicked (juce::Button*)
{
}
