# State chunk: the same in-process cases over each plug-in (one executable per plug-in, as
# both cannot share one), and the chunk as a host sees it through the test host.
foreach(plugin quorvex zandrel)
    if(NOT TARGET ${plugin})
        continue()
    endif()

    string(TOUPPER ${plugin} upper)

    velmora_add_gtest(${plugin}_state_tests
        LINK ${plugin}
        SOURCES
            JuceTestMain.cpp
            state/StateChunkTests.cpp
        SANITIZE)

    if(TARGET ${plugin}_state_tests)
        target_compile_definitions(${plugin}_state_tests PRIVATE VELMORA_STATE_${upper}=1)
    endif()
endforeach()

# Through the test host, over both built plug-ins (no JUCE in this executable).
if(NOT VELMORA_SANITIZE AND TARGET vsthost AND TARGET quorvex_VST AND TARGET zandrel_VST)
    add_executable(state_host_tests ${CMAKE_CURRENT_SOURCE_DIR}/state/StateHostTests.cpp)
    target_link_libraries(state_host_tests PRIVATE vsthost GTest::gtest GTest::gtest_main)
    target_include_directories(state_host_tests PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(state_host_tests PRIVATE VELMORA_PLUGIN_DIR="${CMAKE_BINARY_DIR}/plugins")
    add_dependencies(state_host_tests quorvex_VST zandrel_VST)
    gtest_discover_tests(state_host_tests DISCOVERY_TIMEOUT 120 PROPERTIES LABELS host TIMEOUT 600)
endif()
