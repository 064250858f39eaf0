# Cross build for 32-bit Windows with Debian's MinGW-w64 (posix threads).
set(VELMORA_MINGW_TRIPLE i686-w64-mingw32)

# SSE2 arithmetic as on x86-64: the x87 default rounds differently, and the audio must be
# the same bits on every platform.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
