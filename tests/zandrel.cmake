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
velmora_add_host_test(zandrel_host_tests
    PLUGINS zandrel
    SOURCES host/HostConformance.cpp host/NonFiniteInput.cpp host/ZandrelHost.cpp)
