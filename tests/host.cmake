# Host-level tests: built plug-ins loaded through the test VST2 host, as a host sees them.

# velmora_add_host_test(<name> PLUGIN <plugin> SOURCES <files>)
#   Runs the shared host suites (tests/host/HostConformance.cpp) plus SOURCES against
#   <builddir>/plugins/<plugin>.so, rebuilt before the test.
function(velmora_add_host_test name)
    cmake_parse_arguments(ARG "" "PLUGIN" "SOURCES" ${ARGN})

    if(VELMORA_SANITIZE)
        return()    # the plug-in itself is not a sanitised build target
    endif()

    add_executable(${name}
        ${CMAKE_CURRENT_SOURCE_DIR}/host/HostConformance.cpp
        ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE vsthost GTest::gtest GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/host)
    target_compile_definitions(${name} PRIVATE
        VELMORA_PLUGIN_DIR="${CMAKE_BINARY_DIR}/plugins"
        VELMORA_ARTEFACT_DIR="${CMAKE_BINARY_DIR}/artefacts")
    add_dependencies(${name} ${ARG_PLUGIN}_VST)

    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS host TIMEOUT 600)
endfunction()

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
