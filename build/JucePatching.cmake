# Copies of JUCE modules with our patches applied, in the build folder; the system's JUCE stays untouched.

find_program(PATCH_PROGRAM patch REQUIRED)

# tarnwick_copy_patched_juce_module(<module> <folder holding the modules> PATCHES <patch files>...)
# Makes ${CMAKE_BINARY_DIR}/patched-juce/<module>, a copy of the module with the patches applied in order.
function(tarnwick_copy_patched_juce_module module modules_folder)
    cmake_parse_arguments(ARG "" "" "PATCHES" ${ARGN})

    set(original "${modules_folder}/${module}")
    set(patched "${CMAKE_BINARY_DIR}/patched-juce/${module}")

    file(REMOVE_RECURSE "${patched}")
    file(COPY "${original}/" DESTINATION "${patched}")

    foreach(patch_file IN LISTS ARG_PATCHES)
        execute_process(
            COMMAND "${PATCH_PROGRAM}" --batch --forward --strip=1 --input=${patch_file}
            WORKING_DIRECTORY "${patched}"
            RESULT_VARIABLE patch_result
            OUTPUT_VARIABLE patch_output
            ERROR_VARIABLE patch_output)
        if(NOT patch_result EQUAL 0)
            message(FATAL_ERROR "${patch_file} does not apply to ${original}:\n${patch_output}")
        endif()
        set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${patch_file}")
    endforeach()
endfunction()

# tarnwick_patch_juce_module(<module> TARGETS <targets compiling its sources>... PATCHES <patch files>...)
# The patched copy, compiled by the given targets in place of the original module's sources.
function(tarnwick_patch_juce_module module)
    cmake_parse_arguments(ARG "" "" "TARGETS;PATCHES" ${ARGN})

    get_target_property(juce_modules ${module} INTERFACE_JUCE_MODULE_PATH)
    set(original "${juce_modules}/${module}")
    set(patched "${CMAKE_BINARY_DIR}/patched-juce/${module}")
    tarnwick_copy_patched_juce_module(${module} "${juce_modules}" PATCHES ${ARG_PATCHES})

    foreach(target IN LISTS ARG_TARGETS)
        get_target_property(sources ${target} INTERFACE_SOURCES)
        set(patched_sources)
        foreach(source IN LISTS sources)
            string(REPLACE "${original}/" "${patched}/" source "${source}")
            list(APPEND patched_sources "${source}")
        endforeach()
        set_target_properties(${target} PROPERTIES INTERFACE_SOURCES "${patched_sources}")
    endforeach()
endfunction()
