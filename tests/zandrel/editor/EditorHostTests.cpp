// The zandrel editor as a host sees it: the built plug-in loaded through the test host, its
// window embedded in a real X window of ours.
#include "tests/support/LoadPlugin.h"
#include "tests/zandrel/ZandrelExpectations.h"
#include "tests/support/ResidentMemory.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool, Status) would clash with its names.
#include "tests/support/ParentWindow.h"

#include <algorithm>
#include <chrono>
#include <functional>

namespace
{
    using Clock = std::chrono::steady_clock;
    using velmora::test::residentKilobytes;
    using velmora::test::idleUntil;
    using velmora::test::ParentWindow;

    constexpr int directionIndex = zandrel::test::Index::direction;

    // effEditIdle 50 times a second, as hosts send it.
    void idleFor (vsthost::Plugin& plugin, std::chrono::milliseconds time)
    {
        idleUntil (plugin, [] { return false; }, time);
    }

    // The direction toggle's label area (its inner pill, 30 + 9, 96 + 3, 84 - 18, 12). The
    // label is light on the mid colour while the toggle is on: the light pixels are its glyphs.
    constexpr int labelX = 39, labelY = 99, labelW = 66, labelH = 12;

    std::vector<bool> lightGlyphs (const ParentWindow& parent)
    {
        std::vector<bool> mask;
        for (const auto p : parent.grab (labelX, labelY, labelW, labelH))
            mask.push_back (velmora::test::Rgb::of (p).brightness() > 192);
        return mask;
    }

    // First and last label columns that hold a glyph pixel, relative to the label area.
    std::pair<int, int> glyphColumns (const std::vector<bool>& mask)
    {
        int first = labelW, last = -1;

        for (int i = 0; i < (int) mask.size(); ++i)
            if (mask[(size_t) i])
            {
                first = std::min (first, i % labelW);
                last = std::max (last, i % labelW);
            }

        return { first, last };
    }

    // Left end of the toggle's inner pill, clear of the label: mid grey when on, white when off.
    bool toggleShowsOn (const ParentWindow& parent)     { return parent.pixel (41, 105).brightness() < 192; }
}

TEST (ZandrelEditorHost, EditorRectangleIs474By120)
{
    auto plugin = velmora::test::loadPlugin ("zandrel");
    ASSERT_NE (plugin, nullptr);

    const auto rect = plugin->editorRect();
    ASSERT_TRUE (rect.has_value());
    EXPECT_EQ (rect->left, 0);
    EXPECT_EQ (rect->top, 0);
    EXPECT_EQ (rect->width(), 474);
    EXPECT_EQ (rect->height(), 120);
}

TEST (ZandrelEditorHost, OpensAndClosesAHundredTimesWithoutGrowing)
{
    ParentWindow parent (150, 150, 474, 120);
    ASSERT_TRUE (parent.isOpen()) << "needs an X display";

    auto plugin = velmora::test::loadPlugin ("zandrel");
    ASSERT_NE (plugin, nullptr);

    // The editor really shows in our window: the accent badge's left cap.
    ASSERT_TRUE (plugin->openEditor (parent.handle()));
    EXPECT_TRUE (idleUntil (*plugin, [&] { const auto p = parent.pixel (14, 24); return p.r == 0x96 && p.g == 0x4f && p.b == 0x4c; },
                          std::chrono::seconds (2)));
    plugin->closeEditor();

    long afterWarmUp = 0;

    for (int i = 1; i <= 100; ++i)
    {
        ASSERT_TRUE (plugin->openEditor (parent.handle())) << "opening " << i;
        plugin->editorIdle();
        plugin->closeEditor();

        if (i == 20)
            afterWarmUp = residentKilobytes();
    }

    // Each editor loads its own typeface and builds six controls; 80 editors kept alive
    // would add far more than this.
    const long growth = residentKilobytes() - afterWarmUp;
    EXPECT_LT (growth, 4096) << "resident memory grew by " << growth << " kB over 80 open/close cycles";
    RecordProperty ("rss_growth_kb", (int) growth);
}

TEST (ZandrelEditorHost, DirectionAutomationRelabelsTheToggleWithinOneTick)
{
    ParentWindow parent (150, 300, 474, 120);
    ASSERT_TRUE (parent.isOpen()) << "needs an X display";

    auto plugin = velmora::test::loadPlugin ("zandrel");
    ASSERT_NE (plugin, nullptr);

    // The label of an editor opened on "MS>LR", once its first ticks have passed.
    plugin->setParameter (directionIndex, 1.0f);
    ASSERT_TRUE (plugin->openEditor (parent.handle()));
    idleFor (*plugin, std::chrono::milliseconds (600));
    ASSERT_TRUE (toggleShowsOn (parent));
    const auto decodeLabel = lightGlyphs (parent);
    ASSERT_GT (std::count (decodeLabel.begin(), decodeLabel.end(), true), 10) << "no label drawn";

    // Five centred characters, not the toggle's first name "directionbutton", which is too
    // long for the pill and would be cut to fill it.
    const auto [first, last] = glyphColumns (decodeLabel);
    RecordProperty ("label_columns", std::to_string (first) + ".." + std::to_string (last));
    EXPECT_GE (first, 10);
    EXPECT_LE (last, labelW - 11);

    // Back to "LR>MS" from the host.
    plugin->setParameter (directionIndex, 0.0f);
    ASSERT_TRUE (idleUntil (*plugin, [&] { return ! toggleShowsOn (parent); }, std::chrono::seconds (2)));
    idleFor (*plugin, std::chrono::milliseconds (600));

    // Automate to "MS>LR": the toggle turns on through its attachment, and the next tick
    // renames it; until then it is on with the old label.
    const auto automated = Clock::now();
    plugin->setParameter (directionIndex, 1.0f);

    ASSERT_TRUE (idleUntil (*plugin, [&] { return toggleShowsOn (parent); }, std::chrono::seconds (2)));
    const bool relabelled = idleUntil (*plugin, [&] { return lightGlyphs (parent) == decodeLabel; }, std::chrono::seconds (2));
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds> (Clock::now() - automated);

    EXPECT_TRUE (relabelled) << "the toggle kept its old label";
    // The next 200 ms tick, plus the host's idle rate and the drawing (about 30 ms here;
    // generous, as other tests share the machine).
    EXPECT_LT (elapsed.count(), 200 + 200) << "relabelled after " << elapsed.count() << " ms";
    RecordProperty ("relabel_ms", (int) elapsed.count());

    plugin->closeEditor();
}
