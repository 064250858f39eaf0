# Instance memory of the quorvex processor; also run under ASan/LSan in the sanitiser tree.
velmora_add_gtest(quorvex_memory_tests
    LINK quorvex
    SOURCES
        JuceTestMain.cpp
        memory/InstanceMemoryTests.cpp
    SANITIZE)
