# Windows only: the DLLs as files (version resource, exports, imports) and the editors in a
# Windows host under Wine.
if(WIN32)
    velmora_add_host_test(windows_dll_tests
        PLUGINS quorvex zandrel
        SOURCES windows/DllTests.cpp)

    if(TARGET windows_dll_tests)
        target_link_libraries(windows_dll_tests PRIVATE version)
    endif()

    velmora_add_host_test(windows_editor_tests
        PLUGINS quorvex zandrel
        SOURCES windows/EditorTests.cpp)
endif()
