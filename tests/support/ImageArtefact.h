#pragma once

// An image a test rendered, written as a PNG file under the build's artefact folder for a
// reviewer to look at.

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace velmora::test
{
    // The path is relative to the artefact folder; its folders are made as needed.
    inline void saveImageArtefact (const juce::Image& image, const juce::String& path)
    {
        const auto file = juce::File (VELMORA_ARTEFACT_DIR).getChildFile (path);
        file.getParentDirectory().createDirectory();
        file.deleteFile();

        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out)) << file.getFullPathName();
    }
}
