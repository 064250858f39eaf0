/*
 * Turns on divide-by-zero and invalid-operation traps for the calling thread while an object
 * lives, and puts back the earlier trap mask when it is destroyed. The constructor clears pending
 * flags, saves the current mask and unmasks the two exceptions; the destructor clears flags and
 * restores the saved mask.
 */
#pragma once

// The divide-by-zero and invalid-operation traps switched on in the calling thread, as some
// hosts run their audio thread: an operation that raises either then ends the process.

#if defined (_WIN32)
 #include <float.h>
#else
 #include <cfenv>
#endif

namespace velmora::test
{
    class FloatingPointTraps
    {
    public:
        explicit FloatingPointTraps (bool on) : active (on)
        {
            if (! active)
                return;

           #if defined (_WIN32)
            // Pending flags are cleared first, so an exception raised earlier cannot trap the
            // moment it is unmasked.
            _clearfp();
            _controlfp_s (&previous, 0, 0);
            unsigned int ignored = 0;
            // Here a set bit masks an exception, so clearing these two bits enables their traps
            // and leaves the others as they were.
            _controlfp_s (&ignored, previous & ~(unsigned int) (_EM_ZERODIVIDE | _EM_INVALID), _MCW_EM);
           #else
            std::feclearexcept (FE_ALL_EXCEPT);
            previous = fegetexcept();
            feenableexcept (FE_DIVBYZERO | FE_INVALID);
           #endif
        }

        ~FloatingPointTraps()
        {
            if (! active)
                return;

           #if defined (_WIN32)
            _clearfp();
            unsigned int ignored = 0;
            _controlfp_s (&ignored, previous, _MCW_EM);
           #else
            std::feclearexcept (FE_ALL_EXCEPT);
            // Disabling every trap before re-enabling the saved set drops the two added traps.
            fedisableexcept (FE_ALL_EXCEPT);
            feenableexcept (previous);
           #endif
        }

        FloatingPointTraps (const FloatingPointTraps&) = delete;
        FloatingPointTraps& operator= (const FloatingPointTraps&) = delete;

    private:
        const bool active;
       #if defined (_WIN32)
        unsigned int previous = 0;
       #else
        int previous = 0;
       #endif
    };
}
