# The JUCE configuration every JUCE target of the project shares, and the set-up of both
# plug-ins on top of it.

set(VELMORA_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/..)

# velmora_juce_settings(<target>): what a target that builds JUCE is configured with: the
# plug-ins, and the tests that build JUCE without a plug-in. Public, so that whatever links
# the target compiles JUCE's headers as the target did.
function(velmora_juce_settings target)
    target_compile_definitions(${target} PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

    target_link_libraries(${target} PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

    if(WIN32)
        velmora_windows_juce(${target})
    endif()
endfunction()

# velmora_add_plugin(<name> CODE <4cc> CHANNELS <configs> SOURCES ...)
function(velmora_add_plugin name)
    cmake_parse_arguments(ARG "" "CODE;CHANNELS" "SOURCES" ${ARGN})

    juce_add_plugin(${name}
        COMPANY_NAME "Velmora"
        PLUGIN_MANUFACTURER_CODE Vlmr
        PLUGIN_CODE ${ARG_CODE}
        PRODUCT_NAME ${name}
        DESCRIPTION ${name}
        VERSION 9.1.0
        FORMATS VST
        IS_SYNTH FALSE
        NEEDS_MIDI_INPUT FALSE
        NEEDS_MIDI_OUTPUT FALSE
        IS_MIDI_EFFECT FALSE
        EDITOR_WANTS_KEYBOARD_FOCUS FALSE
        VST2_CATEGORY kPlugCategEffect
        COPY_PLUGIN_AFTER_BUILD FALSE)

    target_sources(${name} PRIVATE ${ARG_SOURCES})
    velmora_juce_settings(${name})

    # Tests and benchmarks that link the plug-in's code (the shared code built into it
    # included) reach its headers from the project root, and JUCE's.
    target_include_directories(${name} PUBLIC
        ${VELMORA_SOURCE_DIR}
        $<TARGET_PROPERTY:juce::juce_core,INTERFACE_INCLUDE_DIRECTORIES>)

    target_compile_definitions(${name}
        PUBLIC
            # The host sees version 9.1.0 as 910, in the effect record and as vendor version.
            JUCE_VST_RETURN_HEX_VERSION_NUMBER_DIRECTLY=1
            "JucePlugin_PreferredChannelConfigurations=${ARG_CHANNELS}")

    # JUCE derives the version code 0x090100 from VERSION; hosts must see the decimal 910.
    # JUCE sets it PUBLIC, so the wrapper modules and tests see the interface copy too.
    foreach(property IN ITEMS COMPILE_DEFINITIONS INTERFACE_COMPILE_DEFINITIONS)
        get_target_property(definitions ${name} ${property})
        list(TRANSFORM definitions REPLACE "^JucePlugin_VersionCode=.*$" "JucePlugin_VersionCode=910")
        set_target_properties(${name} PROPERTIES ${property} "${definitions}")
    endforeach()

    target_link_libraries(${name} PRIVATE velmora::lookandfeel juce::juce_audio_utils)

    # The entry points are ours: they put the effect guard between the host and the effect
    # JUCE's wrapper creates, whose own entry points give way (common/vst2/WrapperEntry.h).
    get_target_property(wrapper_sources juce_audio_plugin_client_VST INTERFACE_SOURCES)
    list(FILTER wrapper_sources INCLUDE REGEX "/juce_audio_plugin_client_VST2\\.cpp$")
    if(NOT wrapper_sources)
        message(FATAL_ERROR "JUCE's VST2 wrapper source was not found: the entry points cannot be guarded.")
    endif()
    set_source_files_properties(${wrapper_sources}
        TARGET_DIRECTORY ${name}_VST
        PROPERTIES COMPILE_OPTIONS "-include;${VELMORA_SOURCE_DIR}/common/vst2/WrapperEntry.h")
    target_link_libraries(${name}_VST PRIVATE velmora::vst2)
    target_sources(${name}_VST PRIVATE ${VELMORA_SOURCE_DIR}/common/vst2/EntryPoints.cpp)
    if(NOT WIN32)
        target_link_options(${name}_VST PRIVATE "-Wl,--version-script=${VELMORA_SOURCE_DIR}/cmake/VSTPluginMain.map")
    endif()

    # quorvex.so, not libquorvex.so, and a fixed place to find it.
    set_target_properties(${name}_VST PROPERTIES
        PREFIX ""
        LIBRARY_OUTPUT_DIRECTORY ${VELMORA_PLUGIN_DIR})

    if(WIN32)
        velmora_windows_plugin(${name})
    endif()

    # Sanitised, the module takes the sanitiser runtime from the program that loads it, so
    # JUCE's -Wl,--no-undefined cannot hold there.
    get_target_property(link_options ${name}_VST LINK_OPTIONS)
    if(VELMORA_SANITIZE AND link_options)
        list(REMOVE_ITEM link_options "-Wl,--no-undefined")
        set_target_properties(${name}_VST PROPERTIES LINK_OPTIONS "${link_options}")
    endif()
endfunction()
