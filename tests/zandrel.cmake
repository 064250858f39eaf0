# zandrel: parameters, programs and host-facing answers, and the mid/side processing.
velmora_add_gtest(zandrel_processor_tests
    LINK zandrel
    SOURCES
        JuceTestMain.cpp
        zandrel/ParameterTests.cpp
        zandrel/ProgramTests.cpp
        zandrel/ProcessingTests.cpp
    SANITIZE)
