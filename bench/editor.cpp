// The quorvex editor's costs on the message thread: opening it (controls, bindings and the
// look-and-feel's typeface), painting all of it once into an image, and one meter tick
// (the timer callback and the repaint of the two 36 x 36 level knobs it asks for).

#include "quorvex/QuorvexEditor.h"
#include "tests/quorvex/QuorvexTestAccess.h"

#include "bench/JuceBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
    std::unique_ptr<QuorvexAudioProcessorEditor> openEditor (QuorvexAudioProcessor& processor)
    {
        return std::unique_ptr<QuorvexAudioProcessorEditor> (
            static_cast<QuorvexAudioProcessorEditor*> (processor.createEditor()));
    }

    // What a repaint of the given area costs: the editor and its controls, clipped to it.
    void paintArea (QuorvexAudioProcessorEditor& editor, juce::Image& image, juce::Rectangle<int> area)
    {
        juce::Graphics g (image);
        g.reduceClipRegion (area);
        editor.paintEntireComponent (g, true);
    }

    // A control's place, found by its component name as the tests find it.
    juce::Rectangle<int> boundsOf (juce::Component& editor, const juce::String& name)
    {
        for (auto* child : editor.getChildren())
            if (child->getName() == name)
                return child->getBounds();

        return {};
    }
}

static void openEditor (benchmark::State& state)
{
    QuorvexAudioProcessor processor;

    for (auto _ : state)
    {
        auto editor = openEditor (processor);
        benchmark::DoNotOptimize (editor.get());
    }
}

static void openEditorAndPaintOnce (benchmark::State& state)
{
    QuorvexAudioProcessor processor;

    for (auto _ : state)
    {
        auto editor = openEditor (processor);
        juce::Image image (juce::Image::ARGB, 474, 186, true);
        paintArea (*editor, image, editor->getLocalBounds());
        benchmark::DoNotOptimize (image.getPixelAt (200, 100));
    }
}

static void paintWholeEditor (benchmark::State& state)
{
    QuorvexAudioProcessor processor;
    auto editor = openEditor (processor);
    juce::Image image (juce::Image::ARGB, 474, 186, true);

    for (auto _ : state)
    {
        paintArea (*editor, image, editor->getLocalBounds());
        benchmark::DoNotOptimize (image.getPixelAt (200, 100));
    }
}

static void meterTick (benchmark::State& state)
{
    QuorvexAudioProcessor processor;
    auto editor = openEditor (processor);
    juce::Image image (juce::Image::ARGB, 474, 186, true);

    editor->timerCallback();    // the first tick applies the colour scheme; later ones do not

    const auto outLevel = boundsOf (*editor, "outlevelslider");
    const auto inLevel = boundsOf (*editor, "inlevelslider");

    float level = 0.0f;

    for (auto _ : state)
    {
        level = level > 1.2f ? 0.0f : level + 0.01f;
        QuorvexTestAccess (processor).meters.store ({ { level, level }, { level * 0.5f, level * 0.5f } });

        editor->timerCallback();
        paintArea (*editor, image, outLevel);
        paintArea (*editor, image, inLevel);
        benchmark::DoNotOptimize (image.getPixelAt (410, 24));
    }
}

BENCHMARK (openEditor)->Unit (benchmark::kMillisecond);
BENCHMARK (openEditorAndPaintOnce)->Unit (benchmark::kMillisecond);
BENCHMARK (paintWholeEditor)->Unit (benchmark::kMicrosecond);
BENCHMARK (meterTick)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    return velmora_bench::runBenchmarksWithJuce (argc, argv);
}
