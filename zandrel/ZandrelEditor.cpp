#include "zandrel/ZandrelEditor.h"

#include "lookandfeel/EditorChrome.h"
#include "zandrel/ZandrelParameterIDs.h"
#include "zandrel/ZandrelProcessor.h"

ZandrelAudioProcessorEditor::ZandrelAudioProcessorEditor (ZandrelAudioProcessor& p,
                                                          juce::AudioProcessorValueTreeState& state)
    : EditorBase (p, state)
{
    using S = juce::Slider;

    const velmora::SliderSetup sliderSetups[] =
    {
        { "mid gain",       -12.0, 12.0, 0.0, S::LinearHorizontal,             false, 0,  200 },
        { "side gain",      -12.0, 12.0, 0.0, S::LinearHorizontal,             false, 0,  0 },
        { "color slider",     0.0,  1.0, 0.0, S::RotaryHorizontalVerticalDrag, true,  80, 20 },
        { "inlevelslider",  -20.0, 20.0, 1.0, S::RotaryHorizontalVerticalDrag, true,  80, 20 },
        { "outlevelslider", -20.0, 20.0, 1.0, S::RotaryHorizontalVerticalDrag, true,  80, 20 },
    };

    std::unique_ptr<juce::Slider>* const sliders[] =
    {
        &midGainSlider, &sideGainSlider, &colorSlider, &inLevelSlider, &outLevelSlider
    };

    for (size_t i = 0; i < std::size (sliderSetups); ++i)
        velmora::createSlider (*sliders[i], sliderSetups[i], *this, *this);

    velmora::createToggle (directionButton, { "directionbutton", "direction" }, *this, *this);

    setSize (474, 120);

    // The attachments replace the ranges above with the parameters' own (the level knobs
    // become continuous) and move each control to its parameter's current value.
    namespace ID = zandrel::ID;

    midGainAttachment   = attach (ID::midGain,   *midGainSlider);
    sideGainAttachment  = attach (ID::sideGain,  *sideGainSlider);
    colorAttachment     = attach (ID::color,     *colorSlider);
    outGainAttachment   = attach (ID::outGain,   *outLevelSlider);
    inGainAttachment    = attach (ID::inGain,    *inLevelSlider);
    directionAttachment = attach (ID::direction, *directionButton);

    setLookAndFeel (&lookAndFeel);

    // The scheme of colour value 0 until the first tick, whatever the colour parameter holds.
    velmora::applyInitialColours (*this, lookAndFeel, juce::Colour (accentColour));

    startTimer (200);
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
    // First, so that the scheme below follows an imported colour.
    followSilentParameterChanges();
    showPeakLevels();

    // Applied on every tick; its whole-editor repaint also animates the meters.
    velmora::updateColourScheme (*this, lookAndFeel, (float) colorSlider->getValue());

    // The toggle is labelled with its name: the text of the direction parameter's own value.
    const auto& direction = *valueTreeState.getParameter (zandrel::ID::direction);

    directionButton->setName (direction.getText (direction.getValue(), 20));
    directionButton->repaint();
}

void ZandrelAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    if (slider == colorSlider.get())
        velmora::updateColourScheme (*this, lookAndFeel, (float) slider->getValue());
}

