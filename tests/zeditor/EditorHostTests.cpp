// The zandrel editor as a host sees it: the built plug-in loaded through the test host, its
// window embedded in a real X window of ours.
#include "VstHost.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool, Status) would clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>

namespace
{
    using Clock = std::chrono::steady_clock;

    constexpr int directionIndex = 5;

    std::unique_ptr<vsthost::Plugin> loadZandrel()
    {
        std::string error;
        auto plugin = vsthost::Plugin::load (VELMORA_PLUGIN_DIR "/zandrel.so", &error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    struct Rgb
    {
        int r, g, b;
        int brightness() const  { return (r + g + b) / 3; }
    };

    // Without a window manager JUCE asks for properties whose atoms do not exist; a plug-in
    // leaves X errors to its host, and hosts log and go on rather than exit.
    int ignoreXError (Display*, XErrorEvent*)    { return 0; }

    // A plain top-level window that a host would hand the plug-in as its parent.
    class ParentWindow
    {
    public:
        // Tests run side by side on one X server that keeps no backing store, so each test
        // that reads pixels back gives its window a place of its own, where nothing covers it.
        explicit ParentWindow (int top)
        {
            XSetErrorHandler (ignoreXError);

            // The server resets when its last client leaves; a connection made at that moment
            // can fail, so try again for a while.
            for (int attempt = 0; attempt < 100 && display == nullptr; ++attempt)
            {
                if (attempt > 0)
                    std::this_thread::sleep_for (std::chrono::milliseconds (20));

                display = XOpenDisplay (nullptr);
            }

            if (display == nullptr)
                return;

            const int screen = DefaultScreen (display);
            window = XCreateSimpleWindow (display, RootWindow (display, screen), 150, top, 474, 120, 0,
                                          BlackPixel (display, screen), BlackPixel (display, screen));
            XMapWindow (display, window);
            XSync (display, False);
        }

        ~ParentWindow()
        {
            if (display == nullptr)
                return;

            XDestroyWindow (display, window);
            XCloseDisplay (display);
        }

        bool isOpen() const     { return display != nullptr; }
        void* handle() const    { return reinterpret_cast<void*> (window); }

        // The colours on screen in an area of the window, the embedded editor included.
        std::vector<Rgb> grab (int x, int y, int w, int h) const
        {
            std::vector<Rgb> pixels;
            XSync (display, False);

            XImage* image = XGetImage (display, window, x, y, (unsigned) w, (unsigned) h, AllPlanes, ZPixmap);
            if (image == nullptr)
                return pixels;

            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i)
                {
                    const auto p = XGetPixel (image, i, j);
                    pixels.push_back ({ (int) ((p & image->red_mask) >> 16),
                                        (int) ((p & image->green_mask) >> 8),
                                        (int) (p & image->blue_mask) });
                }

            XDestroyImage (image);
            return pixels;
        }

        Rgb pixel (int x, int y) const
        {
            const auto p = grab (x, y, 1, 1);
            return p.empty() ? Rgb { -1, -1, -1 } : p.front();
        }

    private:
        Display* display = nullptr;
        Window window = 0;
    };

    // The host's idle loop: effEditIdle 50 times a second, as hosts send it, until the
    // condition holds or the time is up. The plug-in's window events and drawing reach the
    // X server through these calls.
    bool idleUntil (vsthost::Plugin& plugin, std::function<bool()> condition, std::chrono::milliseconds limit)
    {
        const auto end = Clock::now() + limit;
        auto nextIdle = Clock::now();

        while (Clock::now() < end)
        {
            if (Clock::now() >= nextIdle)
            {
                plugin.editorIdle();
                nextIdle += std::chrono::milliseconds (20);
            }

            if (condition())
                return true;

            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }

        return condition();
    }

    void idleFor (vsthost::Plugin& plugin, std::chrono::milliseconds time)
    {
        idleUntil (plugin, [] { return false; }, time);
    }

    long residentKilobytes()
    {
        std::ifstream statm ("/proc/self/statm");
        long pages = 0, resident = 0;
        statm >> pages >> resident;
        return resident * (sysconf (_SC_PAGESIZE) / 1024);
    }

    // The direction toggle's label area (its inner pill, 30 + 9, 96 + 3, 84 - 18, 12). The
    // label is light on the mid colour while the toggle is on: the light pixels are its glyphs.
    constexpr int labelX = 39, labelY = 99, labelW = 66, labelH = 12;

    std::vector<bool> lightGlyphs (const ParentWindow& parent)
    {
        std::vector<bool> mask;
        for (const auto& p : parent.grab (labelX, labelY, labelW, labelH))
            mask.push_back (p.brightness() > 192);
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
    auto plugin = loadZandrel();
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
    ParentWindow parent (150);
    ASSERT_TRUE (parent.isOpen()) << "needs an X display";

    auto plugin = loadZandrel();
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
    ParentWindow parent (300);
    ASSERT_TRUE (parent.isOpen()) << "needs an X display";

    auto plugin = loadZandrel();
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
