# Windows builds with MinGW-w64 (cmake/windows/mingw-w64-*.cmake as toolchain file).
#
# Included before JUCE is found: points a cross build at Debian's JUCE and at the static
# libraries JUCE links from the system (tools/windows/thirdparty.sh builds libpng and
# libjpeg; zlib comes from libz-mingw-w64-dev).

if(NOT MINGW)
    message(FATAL_ERROR "Windows builds use MinGW-w64: configure with a toolchain file from cmake/windows.")
endif()

# A cross build does not search the build machine's package folders.
find_path(VELMORA_HOST_JUCE_DIR JUCEConfig.cmake
    PATHS /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake/JUCE-7.0.5
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT VELMORA_HOST_JUCE_DIR)
    message(FATAL_ERROR "Debian's JUCE 7.0.5 is not installed (juce-modules-source).")
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(JUCE_DIR ${CMAKE_CURRENT_LIST_DIR}/juce-i686)
else()
    set(JUCE_DIR ${VELMORA_HOST_JUCE_DIR})
endif()

set(VELMORA_WINDOWS_DEPS "" CACHE PATH "Install folder of tools/windows/thirdparty.sh for this target")
find_path(VELMORA_PNG_INCLUDE_DIR png.h PATHS ${VELMORA_WINDOWS_DEPS}/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_library(VELMORA_PNG_LIBRARY libpng16.a PATHS ${VELMORA_WINDOWS_DEPS}/lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_library(VELMORA_JPEG_LIBRARY libjpeg.a PATHS ${VELMORA_WINDOWS_DEPS}/lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT VELMORA_PNG_INCLUDE_DIR OR NOT VELMORA_PNG_LIBRARY OR NOT VELMORA_JPEG_LIBRARY)
    message(FATAL_ERROR "No static libpng and libjpeg for this target: run tools/windows/thirdparty.sh "
                        "and pass its install folder as -DVELMORA_WINDOWS_DEPS=<folder>.")
endif()

# The static zlib by path: the import library would make the DLL need zlib1.dll.
find_library(VELMORA_ZLIB_LIBRARY libz.a)
if(NOT VELMORA_ZLIB_LIBRARY)
    message(FATAL_ERROR "No static zlib for MinGW-w64 (libz-mingw-w64-dev).")
endif()

# fst lives under the build machine's /usr/include, which the cross compiler does not search;
# a folder of our own that holds only fst keeps the rest of /usr/include out of sight.
set(VELMORA_FST_INCLUDE_DIR ${CMAKE_BINARY_DIR}/fst-include)
if(NOT EXISTS ${VELMORA_FST_INCLUDE_DIR}/pluginterfaces/fst/fst.h)
    file(MAKE_DIRECTORY ${VELMORA_FST_INCLUDE_DIR}/pluginterfaces)
    file(CREATE_LINK /usr/include/pluginterfaces/fst ${VELMORA_FST_INCLUDE_DIR}/pluginterfaces/fst SYMBOLIC)
endif()
if(NOT EXISTS ${VELMORA_FST_INCLUDE_DIR}/pluginterfaces/fst/fst.h)
    message(FATAL_ERROR "fst's headers are not installed (fst-dev).")
endif()
include_directories(SYSTEM ${VELMORA_FST_INCLUDE_DIR})

# velmora_windows_juce(<target>): what a target that builds JUCE needs on Windows beyond the
# Linux build.
function(velmora_windows_juce target)
    # Nothing here reads audio files, and Debian's JUCE carries no FLAC or Vorbis code.
    target_compile_definitions(${target} PUBLIC JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)
    target_include_directories(${target} SYSTEM PUBLIC ${VELMORA_PNG_INCLUDE_DIR})
    target_link_libraries(${target} PUBLIC ${VELMORA_PNG_LIBRARY} ${VELMORA_JPEG_LIBRARY} ${VELMORA_ZLIB_LIBRARY})

    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        target_compile_options(${target} PUBLIC
            "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/JuceMinGW32.h>")
    endif()
endfunction()

# velmora_windows_plugin(<name>): what a JUCE plug-in target needs beyond the Linux build to
# become a self-contained VST2 DLL with its version resource.
function(velmora_windows_plugin name)
    target_sources(${name}_VST PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VSTPluginMain.def)
    target_link_options(${name}_VST PRIVATE -Wl,--gc-sections $<$<CONFIG:Release>:-s>)
    set_target_properties(${name}_VST PROPERTIES PREFIX "" SUFFIX ".dll")

    # The version resource (company, description, product, versions). JUCE generates it from
    # the target's properties but adds it to apps only; its rc file has no PRODUCTVERSION, so
    # the fixed product version stays 0.
    if(NOT COMMAND _juce_add_resources_rc)
        message(FATAL_ERROR "This JUCE has no _juce_add_resources_rc: the DLLs would carry no "
                            "version resource. Find how this JUCE version adds resources.rc.")
    endif()
    _juce_add_resources_rc(${name} ${name}_VST)
endfunction()
