# zandrel: parameters, programs and host-facing answers, and the mid/side processing.
velmora_add_gtest(zandrel_processor_tests
    LINK zandrel
    SOURCES
        JuceTestMain.cpp
        zandrel/ParameterTests.cpp
        zandrel/ProgramTests.cpp
        zandrel/ProcessingTests.cpp
    SANITIZE)

# zandrel through the test VST2 host: the shared host suites with zandrel's expectations.
if(COMMAND velmora_add_host_test)
    velmora_add_host_test(zandrel_host_tests
        PLUGIN zandrel
        SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/host/ZandrelHost.cpp)
endif()
