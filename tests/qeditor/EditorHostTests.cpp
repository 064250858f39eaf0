// The quorvex editor as a host sees it: the built plug-in loaded through the test host,
// its editor opened in a real X window (run under Xvfb).
#include "VstHost.h"

#include <gtest/gtest.h>

// After gtest: Xlib defines None and Bool as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace
{
    const std::string pluginPath = std::string (VELMORA_PLUGIN_DIR) + "/quorvex.so";

    constexpr int lfoDepthIndex = 2;

    // A plug-in leaves X error handling to its host (JUCE installs its handler only in
    // applications), and without a window manager some of its property requests fail;
    // like a real host, log nothing and carry on instead of Xlib's default exit.
    int ignoreXError (Display*, XErrorEvent*)   { return 0; }

    // The parent window a host gives the plug-in, on its own display connection.
    struct HostWindow
    {
        HostWindow()
        {
            XSetErrorHandler (ignoreXError);

            // Xvfb now and then resets a connection made right after another one closed.
            for (int attempt = 0; attempt < 100 && display == nullptr; ++attempt)
            {
                if (attempt > 0)
                    std::this_thread::sleep_for (std::chrono::milliseconds (20));

                display = XOpenDisplay (nullptr);
            }

            if (display == nullptr)
                return;

            // Away from the corner where other tests' windows open, so that nothing covers
            // the pixels read back (Xvfb keeps no backing store).
            const int y = 200 + (int) (getpid() % 4) * 200;
            window = XCreateSimpleWindow (display, DefaultRootWindow (display), 780, y, 474, 186, 0, 0, 0);
            XMapWindow (display, window);
            XSync (display, False);
        }

        ~HostWindow()
        {
            if (display == nullptr)
                return;

            XDestroyWindow (display, window);
            XCloseDisplay (display);
        }

        std::vector<Window> children() const
        {
            Window root = 0, parent = 0, *list = nullptr;
            unsigned int count = 0;
            std::vector<Window> result;

            XSync (display, False);

            if (XQueryTree (display, window, &root, &parent, &list, &count) != 0)
                result.assign (list, list + count);

            if (list != nullptr)
                XFree (list);

            return result;
        }

        // The editor's pixels in editor coordinates, as 0xRRGGBB.
        std::vector<unsigned long> grab (int x, int y, int w, int h) const
        {
            std::vector<unsigned long> pixels;
            XSync (display, False);

            if (auto* image = XGetImage (display, window, x, y, (unsigned) w, (unsigned) h, AllPlanes, ZPixmap))
            {
                for (int j = 0; j < h; ++j)
                    for (int i = 0; i < w; ++i)
                        pixels.push_back (XGetPixel (image, i, j) & 0xffffff);

                XDestroyImage (image);
            }

            return pixels;
        }

        Display* display = nullptr;
        Window window = 0;
    };

    // The host's idle loop: the plug-in handles its window events while it runs.
    void idle (vsthost::Plugin& plugin, int milliseconds, const std::function<bool()>& done = {})
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);

        while (std::chrono::steady_clock::now() < end)
        {
            plugin.editorIdle();

            if (done && done())
                return;

            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    }

    long residentKilobytes()
    {
        std::ifstream status ("/proc/self/status");
        std::string line;

        while (std::getline (status, line))
            if (line.rfind ("VmRSS:", 0) == 0)
                return std::stol (line.substr (6));

        return 0;
    }

    class EditorHost : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (host.display, nullptr) << "no X display (run under xvfb-run)";
            std::string error;
            plugin = vsthost::Plugin::load (pluginPath, &error);
            ASSERT_NE (plugin, nullptr) << error;
        }

        void TearDown() override
        {
            plugin.reset();
        }

        bool open()
        {
            if (! plugin->openEditor (reinterpret_cast<void*> (host.window)))
                return false;

            idle (*plugin, 2000, [this] { return host.children().size() == 1; });
            idle (*plugin, 100);
            return host.children().size() == 1;
        }

        HostWindow host;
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

        const auto depthBefore = host.grab (318, 48, 72, 72);
        const auto freqBefore = host.grab (6, 48, 72, 72);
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
        MouseSender mouse { host.display, editorWindow };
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
