# quorvex editor: opening (typeface included), one full paint, and one meter tick.
add_executable(quorvex_editor_bench ${CMAKE_CURRENT_SOURCE_DIR}/editor.cpp)
target_link_libraries(quorvex_editor_bench PRIVATE quorvex benchmark::benchmark)
target_include_directories(quorvex_editor_bench PRIVATE ${CMAKE_SOURCE_DIR})
