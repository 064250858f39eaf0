# Shared set-up of both plug-ins: identity, JUCE configuration, and the sources they share.

set(VELMORA_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/..)

set(VELMORA_COMMON_SOURCES
    ${VELMORA_SOURCE_DIR}/common/NumericText.cpp
    ${VELMORA_SOURCE_DIR}/common/ParameterFactory.cpp
    ${VELMORA_SOURCE_DIR}/common/ProcessorBase.cpp
    ${VELMORA_SOURCE_DIR}/common/EditorChrome.cpp
    ${VELMORA_SOURCE_DIR}/common/StateChunk.cpp)

set(VELMORA_LOOKANDFEEL_SOURCES
    ${VELMORA_SOURCE_DIR}/lookandfeel/vm01LAF.cpp
    ${VELMORA_SOURCE_DIR}/lookandfeel/ValueText.cpp
    ${VELMORA_SOURCE_DIR}/lookandfeel/TypefaceData.cpp)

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

    target_sources(${name} PRIVATE
        ${ARG_SOURCES}
        ${VELMORA_COMMON_SOURCES}
        ${VELMORA_LOOKANDFEEL_SOURCES})

    # Tests and benchmarks that link the shared code also need JUCE's module headers.
    target_include_directories(${name} PUBLIC
        ${VELMORA_SOURCE_DIR}
        $<TARGET_PROPERTY:juce::juce_core,INTERFACE_INCLUDE_DIRECTORIES>)

    target_compile_definitions(${name}
        PUBLIC
            JUCE_WEB_BROWSER=0
            JUCE_USE_CURL=0
            JUCE_DISPLAY_SPLASH_SCREEN=0
            JUCE_VST3_CAN_REPLACE_VST2=0
            JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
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

    target_link_libraries(${name}
        PRIVATE
            juce::juce_audio_utils
        PUBLIC
            juce::juce_recommended_config_flags
            juce::juce_recommended_warning_flags)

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
