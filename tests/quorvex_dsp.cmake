# quorvex audio path: bit-exact against a literal reference model, closed-form edge cases,
# real-time safety, and renders through the test host.
velmora_add_gtest(quorvex_dsp_tests
    LINK quorvex
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/dsp/QuorvexMatchesReferenceTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/dsp/QuorvexEdgeCaseTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/JuceTestMain.cpp
    SANITIZE)
