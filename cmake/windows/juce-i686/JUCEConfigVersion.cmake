# Debian's JUCE package refuses 32-bit targets only because it was built on a 64-bit machine;
# its modules are sources, so they build for i686 as they do for x86-64.
set(PACKAGE_VERSION 7.0.5)

if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)
    set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
    set(PACKAGE_VERSION_COMPATIBLE TRUE)
    if(PACKAGE_FIND_VERSION STREQUAL PACKAGE_VERSION)
        set(PACKAGE_VERSION_EXACT TRUE)
    endif()
endif()
