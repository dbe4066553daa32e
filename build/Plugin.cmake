# The plug-in: one shared-code library (Tarnwick4) holding JUCE and all of the plug-in's own code, linked by every
# plug-in format and by the tests.

juce_set_vst2_sdk_path("${CMAKE_CURRENT_LIST_DIR}/vst2")

set(TARNWICK_FORMATS VST3 VST)

# AAX needs Avid's SDK, and JUCE's AAX client builds only on Windows and macOS.
set(TARNWICK_AAX_SDK_PATH "" CACHE PATH "Avid AAX SDK; adds the AAX format on Windows and macOS")
if(TARNWICK_AAX_SDK_PATH AND (WIN32 OR APPLE))
    juce_set_aax_sdk_path("${TARNWICK_AAX_SDK_PATH}")
    list(APPEND TARNWICK_FORMATS AAX)
endif()

juce_add_plugin(Tarnwick4
    PRODUCT_NAME "Tarnwick 4"
    VERSION 4.1.1
    COMPANY_NAME Pellmore
    COMPANY_WEBSITE "https://www.pellmore.audio"
    COMPANY_EMAIL "support@pellmore.audio"
    BUNDLE_ID com.pellmore.Tarnwick4
    DESCRIPTION "Reverb and echo"
    PLUGIN_MANUFACTURER_CODE PlPl
    PLUGIN_CODE TaWk
    FORMATS ${TARNWICK_FORMATS}
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx Reverb
    VST2_CATEGORY kPlugCategEffect
    AAX_IDENTIFIER com.pellmore.Tarnwick4
    AAX_CATEGORY AAX_ePlugInCategory_Effect AAX_ePlugInCategory_Reverb AAX_ePlugInCategory_PitchShift
    COPY_PLUGIN_AFTER_BUILD FALSE)

juce_generate_juce_header(Tarnwick4)

include(PatchedJuce)

# fst's headers carry #warning notes addressed to fst's own authors about undocumented fields.
if(TARGET Tarnwick4_VST)
    target_compile_options(Tarnwick4_VST PRIVATE -Wno-cpp)
    # A VST2 host names the plug-in after its file: "Tarnwick 4.so", not "libTarnwick 4.so".
    set_target_properties(Tarnwick4_VST PROPERTIES PREFIX "")
endif()

target_compile_definitions(Tarnwick4
    PUBLIC
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_VST3_EMULATE_MIDI_CC_WITH_PARAMETERS=0
        JUCE_MODAL_LOOPS_PERMITTED=0
        JUCE_STRICT_REFCOUNTEDPOINTER=1)

target_link_libraries(Tarnwick4
    PRIVATE
        TarnwickResources
        juce::juce_audio_processors
        juce::juce_opengl
    PUBLIC
        juce::juce_recommended_config_flags)

# Adds the project's own sources to the shared code, compiled with the project's warnings.
function(tarnwick_add_sources)
    foreach(source IN LISTS ARGN)
        get_filename_component(path "${source}" ABSOLUTE)
        target_sources(Tarnwick4 PRIVATE "${path}")
        if(path MATCHES "\\.cpp$")
            set_source_files_properties("${path}" TARGET_DIRECTORY Tarnwick4 PROPERTIES COMPILE_OPTIONS
                "$<TARGET_PROPERTY:tarnwick_warnings,INTERFACE_COMPILE_OPTIONS>")
        endif()
    endforeach()
endfunction()

# Where the built deliverables land, for the install step and the host test.
set(TARNWICK_VST3_BUNDLE "$<GENEX_EVAL:$<TARGET_PROPERTY:Tarnwick4_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
set(TARNWICK_VST2_LIBRARY "$<GENEX_EVAL:$<TARGET_PROPERTY:Tarnwick4_VST,JUCE_PLUGIN_ARTEFACT_FILE>>")

# Sources include each other from the repository root ("engine/ReverbEngine.h").
target_include_directories(Tarnwick4 PUBLIC "${PROJECT_SOURCE_DIR}")
