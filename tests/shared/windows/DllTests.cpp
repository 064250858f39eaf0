// What a Windows host and its user see of each DLL before any instance exists: the version
// resource, the entry points, and that nothing beyond the system's own DLLs is needed.

#include <gtest/gtest.h>

#include "tests/support/PluginPath.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace
{
    // Only the plug-in's name, used both for the DLL's path and for the expected version strings.
    struct Dll
    {
        std::string plugin;
    };

    std::string lowerCase (std::string text)
    {
        // The lambda takes an unsigned char so that std::tolower gets a valid argument for bytes
        // above 127.
        std::transform (text.begin(), text.end(), text.begin(), [] (unsigned char c) { return (char) std::tolower (c); });
        return text;
    }

    // The library mapped as an image, without running its start-up code.
    class MappedImage
    {
    public:
        // DONT_RESOLVE_DLL_REFERENCES maps the image without calling its entry point or loading
        // its imports, so the tables can be read even when a dependency is absent.
        explicit MappedImage (const std::string& path)
            : module (LoadLibraryExA (path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES)) {}

        ~MappedImage()      { if (module != nullptr) FreeLibrary (module); }

        bool loaded() const { return module != nullptr; }

        // The export directory's AddressOfNames is an array of offsets, one per named export; each
        // offset added to the base gives a zero-terminated name. A directory size of 0 yields an
        // empty list.
        std::vector<std::string> exportedNames() const
        {
            std::vector<std::string> names;
            const auto& entry = directory (IMAGE_DIRECTORY_ENTRY_EXPORT);
            if (entry.Size == 0)
                return names;

            const auto* exports = at<IMAGE_EXPORT_DIRECTORY> (entry.VirtualAddress);
            const auto* nameOffsets = at<DWORD> (exports->AddressOfNames);
            for (DWORD i = 0; i < exports->NumberOfNames; ++i)
                names.emplace_back (at<char> (nameOffsets[i]));
            return names;
        }

        std::vector<std::string> importedDlls() const
        {
            std::vector<std::string> names;
            const auto& entry = directory (IMAGE_DIRECTORY_ENTRY_IMPORT);
            // The import descriptors end with an entry whose Name is 0. Size is tested first, so
            // no descriptor is read when the image has no import table.
            for (const auto* d = at<IMAGE_IMPORT_DESCRIPTOR> (entry.VirtualAddress); entry.Size != 0 && d->Name != 0; ++d)
                names.emplace_back (at<char> (d->Name));
            return names;
        }

        FARPROC symbol (const char* name) const   { return GetProcAddress (module, name); }

    private:
        // Turns an offset from the image into a pointer by adding it to the module base; the image
        // is mapped with its sections at their virtual addresses.
        template <typename T>
        const T* at (DWORD offset) const    { return reinterpret_cast<const T*> (reinterpret_cast<const char*> (module) + offset); }

        const IMAGE_DATA_DIRECTORY& directory (int index) const
        {
            const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*> (module);
            // e_lfanew in the DOS header gives the offset of the NT headers, whose optional header
            // holds the data directory table.
            const auto* nt = at<IMAGE_NT_HEADERS> ((DWORD) dos->e_lfanew);
            return nt->OptionalHeader.DataDirectory[index];
        }

        HMODULE module;
    };

    // One string of the version resource, in its first translation.
    std::string versionString (const std::vector<char>& info, const char* name)
    {
        struct Translation { WORD language, codePage; };
        Translation* translation = nullptr;
        UINT size = 0;
        // The string block key comes from the first language and code page pair; the sentinel
        // strings make a failed expectation show what was absent.
        if (! VerQueryValueA (info.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**> (&translation), &size)
            || size < sizeof (Translation))
            return "<no translation>";

        char path[128];
        // For example, language 0x0409 with code page 0x04b0 gives
        // "\StringFileInfo\040904b0\CompanyName".
        std::snprintf (path, sizeof (path), "\\StringFileInfo\\%04x%04x\\%s", translation->language, translation->codePage, name);

        char* value = nullptr;
        if (! VerQueryValueA (info.data(), path, reinterpret_cast<void**> (&value), &size) || value == nullptr)
            return "<missing>";
        return std::string (value);
    }

    class WindowsDll : public ::testing::TestWithParam<Dll>
    {
    protected:
        std::string path() const    { return velmora::test::pluginPath (GetParam().plugin); }
    };
}

TEST_P (WindowsDll, CarriesItsVersionResource)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA (path().c_str(), &handle);
    // A size of 0 means the file carries no version resource; handle is only an output the call
    // requires.
    ASSERT_GT (size, 0u) << path() << " has no version resource";

    std::vector<char> info (size);
    ASSERT_TRUE (GetFileVersionInfoA (path().c_str(), 0, size, info.data()));

    const auto& plugin = GetParam().plugin;
    EXPECT_EQ (versionString (info, "CompanyName"), "Velmora");
    EXPECT_EQ (versionString (info, "FileDescription"), plugin);
    EXPECT_EQ (versionString (info, "ProductName"), plugin);
    EXPECT_EQ (versionString (info, "FileVersion"), "9.1.0");
    EXPECT_EQ (versionString (info, "ProductVersion"), "9.1.0");

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    ASSERT_TRUE (VerQueryValueA (info.data(), "\\", reinterpret_cast<void**> (&fixed), &fixedSize));
    ASSERT_GE (fixedSize, sizeof (VS_FIXEDFILEINFO));
    // 0xfeef04bd is the signature that marks a VS_FIXEDFILEINFO block.
    EXPECT_EQ (fixed->dwSignature, 0xfeef04bdu);
    // The high word holds the major version and the low word the minor: 9.1 packs to 0x00090001.
    EXPECT_EQ (fixed->dwFileVersionMS, (9u << 16) | 1u) << "file version 9.1.0.0";
    EXPECT_EQ (fixed->dwFileVersionLS, 0u);
    EXPECT_EQ (fixed->dwProductVersionMS, 0u) << "the fixed product version stays 0";
    EXPECT_EQ (fixed->dwProductVersionLS, 0u);
}

TEST_P (WindowsDll, ExportsBothEntryPointsAsOneFunction)
{
    MappedImage image (path());
    ASSERT_TRUE (image.loaded()) << path();

    auto names = image.exportedNames();
    // Sorting makes the check independent of table order; "VSTPluginMain" comes first because
    // upper case sorts before lower case.
    std::sort (names.begin(), names.end());
    EXPECT_EQ (names, (std::vector<std::string> { "VSTPluginMain", "main" }));

    ASSERT_NE (image.symbol ("VSTPluginMain"), nullptr);
    // Both names must resolve to the same address, so they are one function.
    EXPECT_EQ (image.symbol ("main"), image.symbol ("VSTPluginMain"));
}

TEST_P (WindowsDll, ImportsSystemDllsOnly)
{
    MappedImage image (path());
    ASSERT_TRUE (image.loaded()) << path();

    char systemFolder[MAX_PATH] {};
    ASSERT_GT (GetSystemDirectoryA (systemFolder, MAX_PATH), 0u);

    const auto imports = image.importedDlls();
    // An image with no imports would pass the loop below without checking anything.
    ASSERT_FALSE (imports.empty());

    for (const auto& dll : imports)
    {
        const auto name = lowerCase (dll);

        // The runtimes a MinGW build would otherwise drag along.
        for (const char* runtime : { "libstdc++", "libgcc", "libwinpthread", "zlib", "libz", "libpng", "libjpeg", "mingw" })
            EXPECT_EQ (name.find (runtime), std::string::npos) << dll;

        const std::string inSystemFolder = std::string (systemFolder) + "\\" + dll;
        // Each import must exist as a file in the system folder.
        EXPECT_NE (GetFileAttributesA (inSystemFolder.c_str()), INVALID_FILE_ATTRIBUTES) << dll << " is not a system DLL";
    }
}

// Each instance is named after its plug-in.
INSTANTIATE_TEST_SUITE_P (Plugins, WindowsDll, ::testing::Values (Dll { "quorvex" }, Dll { "zandrel" }),
                          [] (const auto& info) { return info.param.plugin; });
