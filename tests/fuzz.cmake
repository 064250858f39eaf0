# libFuzzer targets for the state chunk of each plug-in: any bytes a host could hand to
# setStateInformation. Only in the sanitiser tree (clang, ASan and UBSan); each ctest runs
# its fuzzer for 60 s over the committed seeds and fails on a crash, a sanitiser report or a
# parameter that ends non-finite.
if(NOT VELMORA_SANITIZE)
    return()
endif()

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "The state chunk fuzzers need clang; they are not built.")
    return()
endif()

set(fuzz_dir ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)

foreach(plugin quorvex zandrel)
    if(NOT TARGET ${plugin})
        continue()
    endif()

    string(TOUPPER ${plugin} upper)
    set(fuzzer ${plugin}_state_fuzzer)

    add_executable(${fuzzer} ${fuzz_dir}/StateChunkFuzzer.cpp)
    target_link_libraries(${fuzzer} PRIVATE ${plugin})
    target_include_directories(${fuzzer} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_definitions(${fuzzer} PRIVATE VELMORA_FUZZ_${upper}=1)
    target_compile_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
    target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer)

    # Coverage feedback from the chunk code and the XML and tree code it relies on.
    set_source_files_properties(
            ${CMAKE_SOURCE_DIR}/common/StateChunk.cpp
            ${JUCE_MODULES_DIR}/juce_core/juce_core.cpp
            ${JUCE_MODULES_DIR}/juce_data_structures/juce_data_structures.cpp
        TARGET_DIRECTORY ${plugin}
        PROPERTIES COMPILE_OPTIONS -fsanitize=fuzzer-no-link)

    set(work_corpus ${CMAKE_CURRENT_BINARY_DIR}/fuzz-corpus/${plugin})
    set(artefacts ${CMAKE_BINARY_DIR}/artefacts)
    file(MAKE_DIRECTORY ${work_corpus} ${artefacts})

    # New inputs go to the first folder, so the committed seeds stay as they are.
    add_test(NAME ${plugin}_state_fuzz
        COMMAND ${fuzzer}
            -max_total_time=60 -max_len=8192 -timeout=10 -print_final_stats=1
            -dict=${fuzz_dir}/state.dict
            -artifact_prefix=${artefacts}/${plugin}-state-fuzz-
            ${work_corpus} ${fuzz_dir}/corpus/${plugin})
    set_tests_properties(${plugin}_state_fuzz PROPERTIES LABELS fuzz TIMEOUT 300)
endforeach()
