// The controls of an open editor as a test reaches them: by component name, the key by which
// the look-and-feel draws them; and the editor's look-and-feel.
#pragma once

#include "lookandfeel/vm01LAF.h"

#include <gtest/gtest.h>

namespace velmora::test
{
    template <typename Control>
    Control& findControl (juce::Component& editor, const juce::String& name)
    {
        for (auto* child : editor.getChildren())
            if (auto* control = dynamic_cast<Control*> (child); control != nullptr && control->getName() == name)
                return *control;

        ADD_FAILURE() << "no control named \"" << name << "\"";
        static Control none;
        return none;
    }

    inline juce::Slider& slider (juce::Component& editor, const juce::String& name)        { return findControl<juce::Slider> (editor, name); }
    inline juce::ToggleButton& toggle (juce::Component& editor, const juce::String& name)  { return findControl<juce::ToggleButton> (editor, name); }

    inline vm01LAF& lookAndFeelOf (juce::Component& editor)  { return dynamic_cast<vm01LAF&> (editor.getLookAndFeel()); }
}
