# quorvex audio path: bit-exact against a literal reference model, closed-form edge cases,
# real-time safety, and renders through the test host.
velmora_add_gtest(quorvex_dsp_tests
    LINK quorvex
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/dsp/QuorvexMatchesReferenceTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/dsp/QuorvexEdgeCaseTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/dsp/QuorvexNonFiniteTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/JuceTestMain.cpp
    SANITIZE
    WINDOWS)

# Replaces malloc and the mutex lock to count them, so it stays out of the sanitised tree.
velmora_add_gtest(quorvex_dsp_realtime_tests
    LINK quorvex ${CMAKE_DL_LIBS}
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/dsp/QuorvexRealtimeTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/JuceTestMain.cpp)

velmora_add_host_test(quorvex_dsp_host_tests
    PLUGINS quorvex
    SOURCES dsp/QuorvexHostRenderTest.cpp)
