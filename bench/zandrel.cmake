# zandrel: the mid/side path on stereo 512-sample blocks against a floor loop.
add_executable(zandrel_bench ${CMAKE_CURRENT_SOURCE_DIR}/zandrel.cpp)
target_link_libraries(zandrel_bench PRIVATE zandrel benchmark::benchmark)
