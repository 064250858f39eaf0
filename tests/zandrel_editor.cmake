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
if(NOT VELMORA_SANITIZE)
    find_package(X11 REQUIRED)

    add_executable(zandrel_editor_host_tests zeditor/EditorHostTests.cpp)
    target_link_libraries(zandrel_editor_host_tests PRIVATE vsthost X11::X11 GTest::gtest GTest::gtest_main)
    target_include_directories(zandrel_editor_host_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(zandrel_editor_host_tests PRIVATE
        VELMORA_PLUGIN_DIR="${CMAKE_BINARY_DIR}/plugins")
    add_dependencies(zandrel_editor_host_tests zandrel_VST)

    # Timed against the X server: alone, so that a loaded machine cannot stretch a tick.
    gtest_discover_tests(zandrel_editor_host_tests DISCOVERY_TIMEOUT 120 PROPERTIES LABELS gui TIMEOUT 600 RUN_SERIAL TRUE)
endif()
