# Host-level tests: built plug-ins loaded through the test VST2 host, as a host sees them.

velmora_add_host_test(quorvex_host_tests
    PLUGINS quorvex
    SOURCES host/HostConformance.cpp host/NonFiniteInput.cpp host/QuorvexHost.cpp)

# The test host's own WAV files and command-line tool.
velmora_add_host_test(vsthost_tests
    PLUGINS quorvex
    SOURCES host/VstHostToolTests.cpp
    LINUX)

if(TARGET vsthost_tests)
    target_compile_definitions(vsthost_tests PRIVATE VSTHOST_TOOL="$<TARGET_FILE:vsthost_cli>")
    add_dependencies(vsthost_tests vsthost_cli)
endif()

# The same output bits and chunk bytes on Linux and on both Windows builds.
velmora_add_host_test(platform_identity_tests
    PLUGINS quorvex zandrel
    SOURCES host/PlatformIdentityTests.cpp)
