# quorvex audio path: steady-state stereo, mono, gliding gains, construction, and the floor
# that no exact implementation can beat (the left feedback loop alone).
add_executable(quorvex_dsp_bench ${CMAKE_CURRENT_SOURCE_DIR}/quorvex_dsp.cpp)
target_link_libraries(quorvex_dsp_bench PRIVATE quorvex benchmark::benchmark)
target_include_directories(quorvex_dsp_bench PRIVATE ${CMAKE_SOURCE_DIR})
