# quorvex processors: the first instance and further ones, in time and resident memory.
add_executable(quorvex_construct_bench ${CMAKE_CURRENT_SOURCE_DIR}/construct.cpp)
target_link_libraries(quorvex_construct_bench PRIVATE quorvex benchmark::benchmark)
target_include_directories(quorvex_construct_bench PRIVATE ${CMAKE_SOURCE_DIR})
