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

if(NOT VELMORA_SANITIZE)
    find_package(X11 REQUIRED)

    add_executable(quorvex_editor_host_tests qeditor/EditorHostTests.cpp)
    target_link_libraries(quorvex_editor_host_tests PRIVATE vsthost X11::X11 GTest::gtest GTest::gtest_main)
    target_include_directories(quorvex_editor_host_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(quorvex_editor_host_tests PRIVATE
        VELMORA_PLUGIN_DIR="${CMAKE_BINARY_DIR}/plugins")
    add_dependencies(quorvex_editor_host_tests quorvex_VST)
    gtest_discover_tests(quorvex_editor_host_tests DISCOVERY_TIMEOUT 120
        PROPERTIES LABELS gui TIMEOUT 600 RUN_SERIAL TRUE)
endif()
