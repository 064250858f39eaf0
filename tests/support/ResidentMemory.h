#pragma once

// The resident set size of this process, as Linux counts it: what a leak leaves behind that
// a heap count would miss (the editors' windows, typefaces and X resources).

#include <fstream>

#include <unistd.h>

namespace velmora::test
{
    // In kB.
    inline long residentKilobytes()
    {
        long pages = 0, resident = 0;
        std::ifstream ("/proc/self/statm") >> pages >> resident;
        return resident * (sysconf (_SC_PAGESIZE) / 1024);
    }
}
