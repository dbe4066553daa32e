# Two faults in the framework's plug-in clients, mended by small patches applied to a copy of the client sources
# in the build folder (the system's JUCE stays untouched); the plug-in formats compile the copy.
# - VST3: a state whose private-data trailer claims more bytes than the block holds is read from outside the block.
# - VST2: a block processed after the host suspended the plug-in runs on the channel buffers suspending released.

set(TARNWICK_CLIENT_PATCHES
    "${CMAKE_CURRENT_LIST_DIR}/juce-patches/vst3-private-data-size.patch"
    "${CMAKE_CURRENT_LIST_DIR}/juce-patches/vst2-process-while-suspended.patch")

get_target_property(juce_modules juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
set(client_sources "${juce_modules}/juce_audio_plugin_client")
set(patched_client "${CMAKE_BINARY_DIR}/patched-juce/juce_audio_plugin_client")

find_program(PATCH_PROGRAM patch REQUIRED)

file(REMOVE_RECURSE "${patched_client}")
file(COPY "${client_sources}/" DESTINATION "${patched_client}")

foreach(patch_file IN LISTS TARNWICK_CLIENT_PATCHES)
    execute_process(
        COMMAND "${PATCH_PROGRAM}" --batch --forward --strip=1 --input=${patch_file}
        WORKING_DIRECTORY "${patched_client}"
        RESULT_VARIABLE patch_result
        OUTPUT_VARIABLE patch_output
        ERROR_VARIABLE patch_output)
    if(NOT patch_result EQUAL 0)
        message(FATAL_ERROR "${patch_file} does not apply to ${client_sources}:\n${patch_output}")
    endif()
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${patch_file}")
endforeach()

# Each format's client library lists the client sources; point them at the patched copy.
foreach(format IN LISTS TARNWICK_FORMATS)
    set(client juce_audio_plugin_client_${format})
    get_target_property(sources ${client} INTERFACE_SOURCES)
    set(patched_sources)
    foreach(source IN LISTS sources)
        string(REPLACE "${client_sources}/" "${patched_client}/" source "${source}")
        list(APPEND patched_sources "${source}")
    endforeach()
    set_target_properties(${client} PROPERTIES INTERFACE_SOURCES "${patched_sources}")
endforeach()
