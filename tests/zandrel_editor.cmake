# zandrel editor: controls, bindings, colours and painting on a processor in the test.
velmora_add_gtest(zandrel_editor_tests
    LINK zandrel
    SOURCES
        JuceTestMain.cpp
        zeditor/EditorTests.cpp
        zeditor/PaintTests.cpp
    GUI
    SANITIZE)

# The editor in the built plug-in, opened by the test host inside an X window of its own.
velmora_add_editor_host_test(zandrel_editor_host_tests
    PLUGIN zandrel
    SOURCES zeditor/EditorHostTests.cpp)
