// The quorvex editor as a host sees it: the built plug-in loaded through the test host,
// its editor opened in a real X window (run under Xvfb).
#include "tests/quorvex/QuorvexExpectations.h"
#include "tests/support/LoadPlugin.h"
#include "tests/support/ResidentMemory.h"

#include <gtest/gtest.h>

// After gtest: Xlib defines None and Bool as macros.
#include "tests/support/ParentWindow.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
    using velmora::test::residentKilobytes;
    using velmora::test::ParentWindow;

    constexpr int lfoDepthIndex = quorvex::test::Index::lfoDepth;

    // The host's idle loop, calling the plug-in every 5 ms or so until done() holds or the
    // time is up.
    void idle (vsthost::Plugin& plugin, int milliseconds, const std::function<bool()>& done = {})
    {
        const auto period = std::chrono::milliseconds (5);
        velmora::test::idleUntil (plugin, done ? done : std::function<bool()> ([] { return false; }),
                                 std::chrono::milliseconds (milliseconds), period, period);
    }

    class EditorHost : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (host.display(), nullptr) << "no X display (run under xvfb-run)";
            plugin = velmora::test::loadPlugin ("quorvex");
            ASSERT_NE (plugin, nullptr);
        }

        void TearDown() override
        {
            plugin.reset();
        }

        bool open()
        {
            if (! plugin->openEditor (host.handle()))
                return false;

            idle (*plugin, 2000, [this] { return host.children().size() == 1; });
            idle (*plugin, 100);
            return host.children().size() == 1;
        }

        // The pixels of an area once the editor's drawing has reached the screen: painted (not
        // one flat colour) and the same over two looks 50 ms apart. A cold first paint can
        // still be on its way when the window appears.
        std::vector<unsigned long> settledGrab (int x, int y, int w, int h)
        {
            auto previous = host.grab (x, y, w, h);

            for (int i = 0; i < 60; ++i)
            {
                idle (*plugin, 50);
                auto now = host.grab (x, y, w, h);
                const bool painted = std::adjacent_find (now.begin(), now.end(), std::not_equal_to<>()) != now.end();

                if (painted && now == previous)
                    return now;

                previous = std::move (now);
            }

            return previous;
        }

        // Away from the corner where other tests' windows open, so that nothing covers the
        // pixels read back (Xvfb keeps no backing store).
        ParentWindow host { 780, 200 + (int) (getpid() % 4) * 200, 474, 186 };
        std::unique_ptr<vsthost::Plugin> plugin;
    };

    TEST_F (EditorHost, ReportsItsSize)
    {
        const auto rect = plugin->editorRect();
        ASSERT_TRUE (rect.has_value());
        EXPECT_EQ (rect->width(), 474);
        EXPECT_EQ (rect->height(), 186);
    }

    TEST_F (EditorHost, OpensAndClosesAHundredTimes)
    {
        long rssAfterWarmUp = 0;

        for (int i = 0; i < 100; ++i)
        {
            ASSERT_TRUE (open()) << "opening " << i;
            plugin->closeEditor();
            idle (*plugin, 20);
            ASSERT_TRUE (host.children().empty()) << "closing " << i;

            if (i == 19)
                rssAfterWarmUp = residentKilobytes();
        }

        // Each opening builds a new editor and typeface; none of them may stay behind.
        EXPECT_LT (residentKilobytes() - rssAfterWarmUp, 16 * 1024);
    }

    TEST_F (EditorHost, HostParameterChangeMovesTheKnob)
    {
        ASSERT_TRUE (open());

        const auto depthBefore = settledGrab (318, 48, 72, 72);
        const auto freqBefore = settledGrab (6, 48, 72, 72);
        ASSERT_EQ (depthBefore.size(), 72u * 72u);

        plugin->setParameter (lfoDepthIndex, 1.0f);
        idle (*plugin, 2000, [&] { return host.grab (318, 48, 72, 72) != depthBefore; });

        EXPECT_NE (host.grab (318, 48, 72, 72), depthBefore);
        EXPECT_EQ (host.grab (6, 48, 72, 72), freqBefore);

        plugin->closeEditor();
    }

    // Mouse events as the X server would deliver them to the editor's window.
    struct MouseSender
    {
        Display* display;
        Window target;
        unsigned long time = 1000;

        void send (int type, int x, int y, unsigned int state)
        {
            XEvent e {};
            Window child = 0;
            int rootX = 0, rootY = 0;
            XTranslateCoordinates (display, target, DefaultRootWindow (display), x, y, &rootX, &rootY, &child);

            if (type == MotionNotify)
            {
                e.xmotion = { MotionNotify, 0, True, display, target, DefaultRootWindow (display), 0,
                              time, x, y, rootX, rootY, state, NotifyNormal, True };
                XSendEvent (display, target, True, PointerMotionMask | ButtonMotionMask, &e);
            }
            else
            {
                e.xbutton = { type, 0, True, display, target, DefaultRootWindow (display), 0,
                              time, x, y, rootX, rootY, state, Button1, True };
                XSendEvent (display, target, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
            }

            XFlush (display);
            time += 20;
        }
    };

    TEST_F (EditorHost, KnobDragReachesTheHostAsOneGesture)
    {
        ASSERT_TRUE (open());
        plugin->clearHostEvents();

        const auto editorWindow = host.children().front();
        MouseSender mouse { host.display(), editorWindow };
        const int x = 318 + 36, y = 48 + 36;    // centre of the depth knob

        mouse.send (MotionNotify, x, y, 0);
        idle (*plugin, 50);
        mouse.send (ButtonPress, x, y, 0);
        idle (*plugin, 50);

        for (int step = 1; step <= 4; ++step)
        {
            mouse.send (MotionNotify, x, y - 10 * step, Button1Mask);
            idle (*plugin, 50);
        }

        mouse.send (ButtonRelease, x, y - 40, Button1Mask);

        using Kind = vsthost::HostEvent::Kind;
        idle (*plugin, 2000, [&]
        {
            const auto events = plugin->hostEvents();
            return ! events.empty() && events.back().kind == Kind::endEdit;
        });

        const auto events = plugin->hostEvents();
        ASSERT_GE (events.size(), 3u);
        EXPECT_EQ (events.front().kind, Kind::beginEdit);
        EXPECT_EQ (events.back().kind, Kind::endEdit);

        for (const auto& e : events)
            EXPECT_EQ (e.index, lfoDepthIndex);

        for (size_t i = 1; i + 1 < events.size(); ++i)
            EXPECT_EQ (events[i].kind, Kind::automate);

        // Dragged upwards: more depth than the default 50 of 0..100.
        EXPECT_GT (plugin->getParameter (lfoDepthIndex), 0.5f);
        EXPECT_EQ (events[events.size() - 2].value, plugin->getParameter (lfoDepthIndex));

        plugin->closeEditor();
    }
}
