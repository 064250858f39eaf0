#pragma once

// A zandrel processor with its editor open, as the wrapper makes it, and ways to reach the
// editor's controls and look-and-feel from outside.
#include "zandrel/ZandrelProcessor.h"
#include "zandrel/ZandrelEditor.h"

#include "tests/support/EditorControls.h"
#include "tests/support/ParameterSetting.h"

#include <gtest/gtest.h>

class ZandrelEditorTest : public ::testing::Test
{
protected:
    ZandrelAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    void TearDown() override { editor.reset(); }

    void openEditor()
    {
        editor.reset (processor.createEditorIfNeeded());
        ASSERT_NE (dynamic_cast<ZandrelAudioProcessorEditor*> (editor.get()), nullptr);
    }

    void tick()     { dynamic_cast<juce::Timer&> (*editor).timerCallback(); }

    juce::Slider& slider (const juce::String& name)     { return velmora::test::slider (*editor, name); }

    // The one toggle, whatever its name (the direction text, once the timer has ticked).
    juce::ToggleButton& toggle()
    {
        for (auto* child : editor->getChildren())
            if (auto* b = dynamic_cast<juce::ToggleButton*> (child))
                return *b;

        ADD_FAILURE() << "no toggle";
        static juce::ToggleButton none;
        return none;
    }

    vm01LAF& lookAndFeel()   { return velmora::test::lookAndFeelOf (*editor); }
};
