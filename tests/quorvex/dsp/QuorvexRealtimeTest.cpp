// processBlock must neither allocate nor lock. This executable counts, on the calling thread
// only, every malloc/calloc/realloc, every operator new and every mutex lock while a window is
// open, by defining those functions itself and forwarding to the C library.

#include "tests/quorvex/dsp/QuorvexDspTestSupport.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>

#include <cstdlib>
#include <limits>
#include <new>

// Replaces malloc, calloc, realloc, free, the plain and array operator new and delete, and
// pthread_mutex_lock and trylock with versions that bump thread-local counters while a
// CountingWindow lives on the calling thread. Each then passes the call on to glibc's __libc_
// functions or to the next pthread definition found through dlsym. The first test proves the
// counters catch one new, one malloc and one juce::ScopedLock. The second runs processBlock for
// three consecutive blocks per case, with a window around that call alone, so buffer filling and
// parameter writes stay uncounted.
extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);
extern "C" void __libc_free (void*);

namespace
{
// Thread-local, so allocations or locks made by other threads while a window is open never reach
// these counters.
thread_local bool counting = false;
thread_local int allocations = 0;
thread_local int locks = 0;

void noteAllocation() noexcept
{
    if (counting)
        ++allocations;
}

using LockFunction = int (*) (pthread_mutex_t*);

// RTLD_NEXT skips this executable's own definition and returns the next one in search order, or
// null if there is none.
LockFunction realFunction (const char* name)
{
    return reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, name));
}

// Looked up during static initialisation; a lock taken before these are set finds them null, and
// the wrappers below then look the name up on each such call.
LockFunction realLock = realFunction ("pthread_mutex_lock");
LockFunction realTryLock = realFunction ("pthread_mutex_trylock");

// Counts allocations and locks on this thread while alive.
struct CountingWindow
{
    // Resets both counters on entry, so every window counts from zero; destroying a window
    // switches counting off even if an outer window is still alive.
    CountingWindow()  { allocations = 0; locks = 0; counting = true; }
    ~CountingWindow() { counting = false; }
};
}

extern "C"
{
// Forwards to the __libc_ entry points, since calling malloc here would re-enter this definition.
void* malloc (size_t size)                  { noteAllocation(); return __libc_malloc (size); }
void* calloc (size_t count, size_t size)    { noteAllocation(); return __libc_calloc (count, size); }
void* realloc (void* p, size_t size)        { noteAllocation(); return __libc_realloc (p, size); }
// Releases are not counted; only acquiring memory counts.
void free (void* p)                         { __libc_free (p); }

int pthread_mutex_lock (pthread_mutex_t* m)
{
    if (counting)
        ++locks;
    return (realLock != nullptr ? realLock : realFunction ("pthread_mutex_lock")) (m);
}

int pthread_mutex_trylock (pthread_mutex_t* m)
{
    if (counting)
        ++locks;
    return (realTryLock != nullptr ? realTryLock : realFunction ("pthread_mutex_trylock")) (m);
}
}

// Counts once itself and goes straight to __libc_malloc, so a new is not counted a second time
// through malloc; a zero size is raised to 1 so the result is still a distinct non-null pointer,
// and a failed allocation throws std::bad_alloc.
void* operator new (size_t size)                { noteAllocation(); if (auto* p = __libc_malloc (size ? size : 1)) return p; throw std::bad_alloc(); }
// new[] forwards to new, so an array allocation counts exactly once.
void* operator new[] (size_t size)              { return operator new (size); }
// Every delete frees with __libc_free, matching the __libc_malloc used by new.
void operator delete (void* p) noexcept         { __libc_free (p); }
void operator delete[] (void* p) noexcept       { __libc_free (p); }
void operator delete (void* p, size_t) noexcept   { __libc_free (p); }
void operator delete[] (void* p, size_t) noexcept { __libc_free (p); }

namespace
{
using Q = QuorvexAudioProcessor;
using namespace quorvextest;

// The counters must see what they claim to count, or a silent pass means nothing.
TEST (QuorvexRealtime, CountersSeeAllocationsAndLocks)
{
    juce::CriticalSection section;
    int seen = 0, locked = 0;
    {
        CountingWindow window;
        auto* p = new int (3);
        void* q = std::malloc (16);
        const juce::ScopedLock sl (section);
        // Read inside the window, before delete and free: one count from new, one from malloc, and
        // one lock from the ScopedLock; its unlock at scope end is not counted in any case.
        seen = allocations;
        locked = locks;
        delete p;
        std::free (q);
    }
    EXPECT_EQ (seen, 2);
    EXPECT_EQ (locked, 1);
}

TEST (QuorvexRealtime, ProcessBlockNeitherAllocatesNorLocks)
{
    // nonFinite: each block starts with a NaN sample, so every block ends by starting its
    // feedback state again.
    struct Case { int channels; int blockSize; bool tempoLock; bool glide; bool nonFinite; };
    // Covers block sizes of 0, 1, an odd 333 and the full 4096 the processor is prepared for, in
    // mono and stereo, with tempo lock, per-block gain glides and NaN input mixed in.
    const Case cases[] = { { 2, 512, false, false, false }, { 2, 4096, true, true, false }, { 1, 1, true, false, false },
                           { 2, 0, false, true, false }, { 1, 333, false, true, false }, { 2, 256, false, false, true },
                           { 1, 64, true, true, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.channels << " channels, " << c.blockSize << " samples" << (c.nonFinite ? ", a NaN in each block" : ""));
        Q processor;
        FakePlayHead head;
        head.bpm = 128.0;
        processor.setPlayHead (&head);
        // Both calls give 4096 as the maximum block size, the largest size among the cases.
        processor.setPlayConfigDetails (c.channels, c.channels, 48000.0, 4096);
        processor.prepareToPlay (48000.0, 4096);
        setPlain (processor, Q::tempoLockIndex, c.tempoLock ? 1.0f : 0.0f);
        // Switches the 1440 output on so its tap is mixed as well.
        setPlain (processor, Q::out1440Index, 1.0f);

        juce::AudioBuffer<float> buffer (c.channels, c.blockSize);
        juce::MidiBuffer midi;

        // Three blocks per processor, so state carried from one block into the next, including
        // whatever a NaN left behind, is exercised after the first block.
        for (int block = 0; block < 3; ++block)
        {
            for (int ch = 0; ch < c.channels; ++ch)
                for (int i = 0; i < c.blockSize; ++i)
                    buffer.setSample (ch, i, 0.3f * std::sin (0.01f * (float) (i + ch)));

            if (c.nonFinite)
                buffer.setSample (0, 0, std::numeric_limits<float>::quiet_NaN());

            // Alternating 9 and -7 makes the input gain change at every block, so each
            // processBlock has a ramp to run.
            if (c.glide)
                setPlain (processor, Q::inGainIndex, block % 2 == 0 ? 9.0f : -7.0f);

            // Opened after the buffer fill and parameter write and closed at the end of the
            // iteration, so only processBlock is measured.
            CountingWindow window;
            processor.processBlock (buffer, midi);
            EXPECT_EQ (allocations, 0) << "block " << block;
            EXPECT_EQ (locks, 0) << "block " << block;
        }
    }
}
}
