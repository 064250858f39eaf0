# quorvex editor: controls and bindings, colour scheme, meter feed and painting (in process),
# and the editor as a host sees it (through the test VST2 host, with a real X parent window).
velmora_add_gtest(quorvex_editor_tests
    LINK quorvex
    SOURCES
        JuceTestMain.cpp
        qeditor/ColourSchemeTests.cpp
        qeditor/EditorControlTests.cpp
        qeditor/EditorPaintTests.cpp
    SANITIZE
    GUI)

velmora_add_editor_host_test(quorvex_editor_host_tests
    PLUGIN quorvex
    SOURCES qeditor/EditorHostTests.cpp)
