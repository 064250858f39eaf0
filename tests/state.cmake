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
        SANITIZE
        WINDOWS)

    if(TARGET ${plugin}_state_tests)
        target_compile_definitions(${plugin}_state_tests PRIVATE VELMORA_STATE_${upper}=1)
    endif()
endforeach()

# Through the test host, over both built plug-ins (no JUCE in this executable).
velmora_add_host_test(state_host_tests
    PLUGINS quorvex zandrel
    SOURCES state/StateHostTests.cpp)
