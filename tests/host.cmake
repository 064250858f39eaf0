# Host-level tests: built plug-ins loaded through the test VST2 host, as a host sees them.

velmora_add_host_test(quorvex_host_tests
    PLUGIN quorvex
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/host/QuorvexHost.cpp)

# The test host's own WAV files and command-line tool.
if(NOT VELMORA_SANITIZE)
    add_executable(vsthost_tests ${CMAKE_CURRENT_SOURCE_DIR}/host/VstHostToolTests.cpp)
    target_link_libraries(vsthost_tests PRIVATE vsthost GTest::gtest GTest::gtest_main)
    target_include_directories(vsthost_tests PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(vsthost_tests PRIVATE
        VELMORA_PLUGIN_DIR="${CMAKE_BINARY_DIR}/plugins"
        VELMORA_ARTEFACT_DIR="${CMAKE_BINARY_DIR}/artefacts"
        VSTHOST_TOOL="$<TARGET_FILE:vsthost_cli>")
    add_dependencies(vsthost_tests vsthost_cli quorvex_VST)
    gtest_discover_tests(vsthost_tests DISCOVERY_TIMEOUT 120 PROPERTIES LABELS host TIMEOUT 600)
endif()
