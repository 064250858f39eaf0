// The oscillator tables are built once per process and shared: every instance reads the same
// table memory, a further instance holds no table of its own, and creating and destroying
// instances leaves nothing behind (LeakSanitizer checks at exit in the sanitiser build; the
// byte counts below are checked in every build).

#include "tests/quorvex/QuorvexTestAccess.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#if defined(__has_feature)
 #if __has_feature(address_sanitizer)
  #define VELMORA_ASAN 1
 #endif
#endif
#if defined(__SANITIZE_ADDRESS__)
 #define VELMORA_ASAN 1
#endif

#if VELMORA_ASAN
 #include <sanitizer/allocator_interface.h>
#else
 #include <malloc.h>
#endif

namespace
{
    // Bytes the process holds on the heap right now.
    std::size_t allocatedBytes()
    {
       #if VELMORA_ASAN
        return __sanitizer_get_current_allocated_bytes();
       #else
        return mallinfo2().uordblks + mallinfo2().hblkhd;
       #endif
    }

    constexpr std::size_t tableBytes = 1048576 * sizeof (float);

    void warmUp()
    {
        // The framework's singletons and caches are made on first use, not per instance.
        std::make_unique<QuorvexAudioProcessor>().reset();
    }
}

TEST (QuorvexMemory, InstancesShareOneSetOfTablesBuiltOnce)
{
    warmUp();
    const auto* sine = QuorvexTestAccess (*std::make_unique<QuorvexAudioProcessor>()).sineTable;

    // Two alive at once, made after every earlier instance has gone.
    const auto before = allocatedBytes();
    auto first = std::make_unique<QuorvexAudioProcessor>();
    auto second = std::make_unique<QuorvexAudioProcessor>();
    const auto heldEach = (allocatedBytes() - before) / 2;

    // A table of its own would be 4 MiB; the parameter set is well under a quarter of one.
    EXPECT_LT (heldEach, tableBytes / 4);

    QuorvexTestAccess a (*first), b (*second);
    ASSERT_NE (a.sineTable, nullptr);
    ASSERT_NE (a.triangleTable, nullptr);
    EXPECT_NE (a.sineTable, a.triangleTable);
    EXPECT_EQ (a.sineTable, b.sineTable);
    EXPECT_EQ (a.triangleTable, b.triangleTable);
    EXPECT_EQ (a.sineTable, sine) << "the tables outlive the instances and are not built again";
    EXPECT_EQ (a.lfoTable, b.sineTable);
}

TEST (QuorvexMemory, HundredInstancesComeAndGoWithoutGrowth)
{
    warmUp();
    const auto before = allocatedBytes();

    for (int i = 0; i < 100; ++i)
    {
        auto processor = std::make_unique<QuorvexAudioProcessor>();
        if (i % 2 == 1)
        {
            QuorvexTestAccess inside (*processor);
            inside.lfoTable = inside.triangleTable;
        }
    }

    // A leaked table would be 4 MiB per instance; allow only the framework's small caches.
    EXPECT_LT (allocatedBytes(), before + 256 * 1024);

    // Several alive at once, destroyed in another order than made.
    {
        std::vector<std::unique_ptr<QuorvexAudioProcessor>> alive;
        for (int i = 0; i < 8; ++i)
            alive.push_back (std::make_unique<QuorvexAudioProcessor>());
        alive.erase (alive.begin() + 3);
        alive.erase (alive.begin());
    }

    EXPECT_LT (allocatedBytes(), before + 256 * 1024);
}
