# The quorvex processor after construction: parameters, text conversions, tables.
velmora_add_gtest(quorvex_params_tests
    LINK quorvex
    SOURCES
        JuceTestMain.cpp
        params/QuorvexParameterTests.cpp
    SANITIZE)
