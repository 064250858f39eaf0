# The shared look-and-feel: value texts, typeface data, and control drawing rendered headless.
velmora_add_gtest(laf_tests
    LINK velmora::lookandfeel
    JUCE
    SANITIZE
    WINDOWS
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/JuceTestMain.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/laf/ValueTextTest.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/laf/LafCoreTest.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/laf/RotaryDrawingTest.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/laf/LinearAndToggleDrawingTest.cpp)
