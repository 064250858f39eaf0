#pragma once

// One legacy preset loaded into two processors of a plug-in: into one while its editor is
// open, into the other before its editor opens. The legacy import sets the parameters without
// telling anyone, the editor's attachments included; yet the open editor must show it within
// its next timer tick exactly as the editor opened after it does, and the host must hear
// nothing of it. Both plug-ins' editor tests use this.

#include "common/ProcessorBase.h"
#include "tests/shared/state/ChunkBytes.h"
#include "tests/support/EditorControls.h"
#include "tests/support/HostRecorder.h"
#include "tests/support/ImageArtefact.h"
#include "tests/support/MessageLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velmora::test
{
    // A legacy preset element that moves every parameter away from the value it has now: to
    // 0.8 of its normalised range where it is below half, to 0.2 elsewhere.
    inline std::vector<unsigned char> legacyChunkMovingEveryParameter (ProcessorBase& processor)
    {
        std::string xml = "<" + processor.getName().toStdString() + " presetName=\"moved\"";

        for (auto* parameter : processor.getParameters())
            xml += " " + parameter->getName (1024).toStdString() + (parameter->getValue() < 0.5f ? "=\"0.8\"" : "=\"0.2\"");

        return statetest::makeChunk (xml + "/>");
    }

    // The number of pixels at which two images differ; -1 when their sizes differ.
    inline int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return -1;

        int n = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

        return n;
    }

    template <typename Processor>
    class LegacyImportTest : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            openProcessor.removeListener (&host);
            openEditor.reset();
            laterEditor.reset();
        }

        // Loads the same legacy preset both ways, runs each editor's message loop for one timer
        // tick after it and renders both editors; the renders are kept as artefacts.
        void importBothWays (const juce::String& artefactName)
        {
            // The open editor has shown the values before the import, its scheme applied.
            openEditor.reset (openProcessor.createEditorIfNeeded());
            ASSERT_NE (openEditor, nullptr);
            ASSERT_TRUE (pumpUntilNextTick (lookAndFeelOf (*openEditor)));

            const auto chunk = legacyChunkMovingEveryParameter (openProcessor);
            const auto before = normalisedValues (openProcessor);

            openProcessor.addListener (&host);
            setChunk (openProcessor, chunk);
            ASSERT_TRUE (pumpUntilNextTick (lookAndFeelOf (*openEditor)));
            openImage = render (*openEditor);

            // The host must not hear of the following in a later tick either.
            ASSERT_TRUE (pumpUntilNextTick (lookAndFeelOf (*openEditor)));
            openProcessor.removeListener (&host);

            setChunk (laterProcessor, chunk);
            laterEditor.reset (laterProcessor.createEditorIfNeeded());
            ASSERT_NE (laterEditor, nullptr);
            ASSERT_TRUE (pumpUntilNextTick (lookAndFeelOf (*laterEditor)));
            laterImage = render (*laterEditor);

            saveImageArtefact (openImage, artefactName + "_open_during_import.png");
            saveImageArtefact (laterImage, artefactName + "_opened_after_import.png");

            // Every parameter moved, to the same values in both processors.
            const auto after = normalisedValues (openProcessor);
            ASSERT_EQ (after, normalisedValues (laterProcessor));

            for (size_t i = 0; i < before.size(); ++i)
                ASSERT_NE (before[i], after[i]) << openProcessor.getParameters()[(int) i]->getName (1024);
        }

        // Each slider of the rows (name, parameterId) where its attachment would put it for
        // its parameter's value now, in both editors.
        template <typename Rows>
        void expectSlidersWhereTheirAttachmentsPutThem (const Rows& rows)
        {
            for (const auto& row : rows)
            {
                SCOPED_TRACE (row.name);
                const auto& parameter = parameterOf (openProcessor, row.parameterId);
                const auto shown = slider (*openEditor, row.name).getValue();

                EXPECT_EQ (shown, (double) parameter.convertFrom0to1 (parameter.getValue()));
                EXPECT_EQ (shown, slider (*laterEditor, row.name).getValue());
            }
        }

        Processor openProcessor, laterProcessor;
        std::unique_ptr<juce::AudioProcessorEditor> openEditor, laterEditor;
        HostRecorder host; // what the processor with the open editor told its host
        juce::Image openImage, laterImage;

    private:
        static void setChunk (juce::AudioProcessor& processor, const std::vector<unsigned char>& chunk)
        {
            processor.setStateInformation (chunk.data(), (int) chunk.size());
        }

        static std::vector<float> normalisedValues (juce::AudioProcessor& processor)
        {
            std::vector<float> values;

            for (auto* parameter : processor.getParameters())
                values.push_back (parameter->getValue());

            return values;
        }

        static juce::Image render (juce::Component& editor)
        {
            return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        }
    };
}
