// What a host does around a plug-in's editor, for tests that open it in a real X window
// (run under Xvfb): the top-level window it hands the plug-in as its parent, and its idle loop.
#pragma once

#include "tools/vsthost/VstHost.h"

// Include gtest before this header where both are used: Xlib defines None, Bool and Status
// as macros, which would clash with gtest's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace velmora::test
{
    // A plug-in leaves X error handling to its host (JUCE installs its handler only in
    // applications), and without a window manager some of its property requests fail, as
    // their atoms do not exist; like a real host, log nothing and carry on instead of
    // Xlib's default exit.
    inline int ignoreXError (Display*, XErrorEvent*)    { return 0; }

    // A colour read back from the screen; { -1, -1, -1 } when nothing could be read.
    struct Rgb
    {
        int r, g, b;

        static Rgb of (unsigned long rrggbb)
        {
            return { (int) ((rrggbb >> 16) & 0xff), (int) ((rrggbb >> 8) & 0xff), (int) (rrggbb & 0xff) };
        }

        int brightness() const  { return (r + g + b) / 3; }
    };

    // A plain black top-level window that a host would give the plug-in as its parent, on a
    // display connection of its own.
    //
    // Tests run side by side on one X server that keeps no backing store, so each test that
    // reads pixels back gives its window a place of its own, where nothing covers it.
    class ParentWindow
    {
    public:
        ParentWindow (int x, int y, int width, int height)
        {
            XSetErrorHandler (ignoreXError);

            // The server resets when its last client leaves; a connection made at that moment
            // (right after another one closed) can fail, so try again for a while.
            for (int attempt = 0; attempt < 100 && connection == nullptr; ++attempt)
            {
                if (attempt > 0)
                    std::this_thread::sleep_for (std::chrono::milliseconds (20));

                connection = XOpenDisplay (nullptr);
            }

            if (connection == nullptr)
                return;

            const int screen = DefaultScreen (connection);
            parent = XCreateSimpleWindow (connection, RootWindow (connection, screen), x, y,
                                          (unsigned) width, (unsigned) height, 0,
                                          BlackPixel (connection, screen), BlackPixel (connection, screen));
            XMapWindow (connection, parent);
            XSync (connection, False);
        }

        ~ParentWindow()
        {
            if (connection == nullptr)
                return;

            XDestroyWindow (connection, parent);
            XCloseDisplay (connection);
        }

        ParentWindow (const ParentWindow&) = delete;
        ParentWindow& operator= (const ParentWindow&) = delete;

        bool isOpen() const             { return connection != nullptr; }
        Display* display() const        { return connection; }
        Window window() const           { return parent; }

        // The window as the editor's parent, as a host passes it to effEditOpen.
        void* handle() const            { return reinterpret_cast<void*> (parent); }

        // The windows the plug-in has put into ours.
        std::vector<Window> children() const
        {
            Window root = 0, itsParent = 0, *list = nullptr;
            unsigned int count = 0;
            std::vector<Window> result;

            XSync (connection, False);

            if (XQueryTree (connection, parent, &root, &itsParent, &list, &count) != 0)
                result.assign (list, list + count);

            if (list != nullptr)
                XFree (list);

            return result;
        }

        // The colours on screen in an area of the window, the embedded editor included, row
        // by row as 0xRRGGBB; empty when the area cannot be read.
        std::vector<unsigned long> grab (int x, int y, int w, int h) const
        {
            std::vector<unsigned long> pixels;
            XSync (connection, False);

            XImage* image = XGetImage (connection, parent, x, y, (unsigned) w, (unsigned) h, AllPlanes, ZPixmap);
            if (image == nullptr)
                return pixels;

            pixels.reserve ((size_t) w * (size_t) h);

            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i)
                    pixels.push_back (XGetPixel (image, i, j) & 0xffffff);

            XDestroyImage (image);
            return pixels;
        }

        Rgb pixel (int x, int y) const
        {
            const auto p = grab (x, y, 1, 1);
            return p.empty() ? Rgb { -1, -1, -1 } : Rgb::of (p.front());
        }

    private:
        Display* connection = nullptr;
        Window parent = 0;
    };

    // The host's idle loop: effEditIdle every idleEvery until the condition (checked every
    // pollEvery) holds or the time is up; returns whether it held. The plug-in's window events
    // and drawing reach the X server through these calls.
    inline bool idleUntil (vsthost::Plugin& plugin, const std::function<bool()>& condition,
                           std::chrono::milliseconds limit,
                           std::chrono::milliseconds idleEvery = std::chrono::milliseconds (20),
                           std::chrono::milliseconds pollEvery = std::chrono::milliseconds (2))
    {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + limit;
        auto nextIdle = Clock::now();

        while (Clock::now() < end)
        {
            if (Clock::now() >= nextIdle)
            {
                plugin.editorIdle();
                nextIdle += idleEvery;
            }

            if (condition())
                return true;

            std::this_thread::sleep_for (pollEvery);
        }

        return condition();
    }
}
