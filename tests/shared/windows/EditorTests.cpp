// The editors in a Windows host: the test host opens each inside a top-level window of its
// own under Wine (and Xvfb), pumps the window messages as a host's message loop does, and
// reads the editor's pixels back through GDI.

#include "tests/quorvex/QuorvexExpectations.h"
#include "tests/support/LoadPlugin.h"
#include "tests/zandrel/ZandrelExpectations.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
    struct EditorCase
    {
        std::string plugin;
        int width, height;
        int parameter;          // a control the host moves
        float from, to;         // its host values before and after
    };

    // A host's top-level window, which it hands to the plug-in as the editor's parent.
    class HostWindow
    {
    public:
        HostWindow()
        {
            WNDCLASSA windowClass {};
            windowClass.lpfnWndProc = DefWindowProcA;
            windowClass.hInstance = GetModuleHandleA (nullptr);
            windowClass.lpszClassName = "VelmoraTestHostWindow";
            windowClass.hbrBackground = (HBRUSH) GetStockObject (BLACK_BRUSH);
            RegisterClassA (&windowClass);   // fails harmlessly when already registered

            handle = CreateWindowExA (0, windowClass.lpszClassName, "test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      40, 40, 640, 360, nullptr, nullptr, windowClass.hInstance, nullptr);
        }

        ~HostWindow()       { if (handle != nullptr) DestroyWindow (handle); }

        HWND get() const    { return handle; }

        // The window the plug-in opened inside this one.
        HWND editorWindow() const   { return GetWindow (handle, GW_CHILD); }

    private:
        HWND handle = nullptr;
    };

    // A host's message loop: window messages, and effEditIdle 50 times a second.
    void runHostLoop (vsthost::Plugin& plugin, std::chrono::milliseconds time)
    {
        const auto end = std::chrono::steady_clock::now() + time;

        while (std::chrono::steady_clock::now() < end)
        {
            MSG message;
            while (PeekMessageA (&message, nullptr, 0, 0, PM_REMOVE))
            {
                TranslateMessage (&message);
                DispatchMessageA (&message);
            }

            plugin.editorIdle();
            Sleep (20);
        }
    }

    // The window's client area as 32-bit pixels, read through GDI.
    std::vector<std::uint32_t> grab (HWND window, int width, int height)
    {
        std::vector<std::uint32_t> pixels ((size_t) (width * height));

        HDC source = GetDC (window);
        HDC memory = CreateCompatibleDC (source);

        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof (info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;

        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection (memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ previous = SelectObject (memory, bitmap);

        BitBlt (memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
        GdiFlush();
        std::memcpy (pixels.data(), bits, pixels.size() * sizeof (std::uint32_t));

        SelectObject (memory, previous);
        DeleteObject (bitmap);
        DeleteDC (memory);
        ReleaseDC (window, source);

        for (auto& p : pixels)
            p &= 0xffffff;
        return pixels;
    }

    int countDifferent (const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
    {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            n += a[i] != b[i] ? 1 : 0;
        return n;
    }

    int countDistinct (const std::vector<std::uint32_t>& pixels)
    {
        std::vector<std::uint32_t> seen;
        for (auto p : pixels)
            if (seen.size() < 64 && std::find (seen.begin(), seen.end(), p) == seen.end())
                seen.push_back (p);
        return (int) seen.size();
    }

    // Runs the host loop until the condition holds or the time is up; a loaded machine (or
    // 32-bit Wine under emulation) can take a while over a tick.
    template <typename Condition>
    bool runHostLoopUntil (vsthost::Plugin& plugin, Condition condition, std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (! condition())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            runHostLoop (plugin, std::chrono::milliseconds (100));
        }
        return true;
    }

    void PrintTo (const EditorCase& c, std::ostream* os)   { *os << c.plugin; }

    class WindowsEditor : public ::testing::TestWithParam<EditorCase> {};
}

TEST_P (WindowsEditor, OpensAtItsSizeAndRepaintsAfterAHostChange)
{
    const auto& c = GetParam();

    auto plugin = velmora::test::loadPlugin (c.plugin);
    ASSERT_NE (plugin, nullptr);

    plugin->setParameter (c.parameter, c.from);

    const auto rect = plugin->editorRect();
    ASSERT_TRUE (rect.has_value());
    EXPECT_EQ (rect->width(), c.width);
    EXPECT_EQ (rect->height(), c.height);

    HostWindow host;
    ASSERT_NE (host.get(), nullptr);
    ASSERT_TRUE (plugin->openEditor (host.get()));
    runHostLoop (*plugin, std::chrono::milliseconds (200));

    const HWND editor = host.editorWindow();
    ASSERT_NE (editor, nullptr) << "the plug-in opened no window inside the host's";

    RECT client {};
    ASSERT_TRUE (GetClientRect (editor, &client));
    EXPECT_EQ (client.right - client.left, c.width);
    EXPECT_EQ (client.bottom - client.top, c.height);

    // Painted, and settled: two grabs a tick apart agree.
    std::vector<std::uint32_t> before, previous;
    ASSERT_TRUE (runHostLoopUntil (*plugin, [&]
    {
        previous = std::exchange (before, grab (editor, c.width, c.height));
        return countDistinct (before) > 8 && before == previous;
    }, std::chrono::seconds (10))) << "the editor never painted";

    // Hosts automate from their own loop; the editor follows on its message thread.
    plugin->setParameter (c.parameter, c.to);
    int changed = 0;
    EXPECT_TRUE (runHostLoopUntil (*plugin, [&]
    {
        changed = countDifferent (before, grab (editor, c.width, c.height));
        return changed > 100;
    }, std::chrono::seconds (10))) << "the editor did not repaint after the host's change (" << changed << " pixels changed)";

    plugin->closeEditor();
    runHostLoop (*plugin, std::chrono::milliseconds (100));
    EXPECT_EQ (host.editorWindow(), nullptr) << "closing left the editor's window behind";
}

// quorvex: the feedback knob; zandrel: the mid gain slider.
INSTANTIATE_TEST_SUITE_P (Plugins, WindowsEditor,
                          ::testing::Values (EditorCase { "quorvex", 474, 186, quorvex::test::Index::feedback, 0.5f, 1.0f },
                                             EditorCase { "zandrel", 474, 120, zandrel::test::Index::midGain, 0.5f, 1.0f }),
                          [] (const auto& info) { return info.param.plugin; });
