# Language level, compiler cache and sanitizers for every target of the project.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

# TARNWICK_SANITIZE: empty, "address,undefined" or "thread".
set(TARNWICK_SANITIZE "" CACHE STRING "Sanitizers to build with (address,undefined or thread)")
if(TARNWICK_SANITIZE)
    # Line tables only: enough for the reports, and far cheaper to build than full debug info.
    add_compile_options(-fsanitize=${TARNWICK_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all -g1)
    add_link_options(-fsanitize=${TARNWICK_SANITIZE})
endif()

# Warnings for the project's own sources (JUCE's module sources are compiled without them).
add_library(tarnwick_warnings INTERFACE)
target_compile_options(tarnwick_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wunused -Wuninitialized -Wunreachable-code -Wredundant-decls -Wreorder
    -Wzero-as-null-pointer-constant)

# tarnwick_lighten_framework_sources(<source directories of targets that compile JUCE's modules>...)
# Under the sanitizers JUCE's own module sources are compiled with light optimisation, and without the
# undefined-behaviour checks, which alone double their compile time. Built fully, the framework took more than half
# of a sanitizer build. Its inline code, compiled into our sources, keeps every check, as does all of our own code,
# which stays fully optimised; the framework keeps its address and thread checks; and the fuzzer checks the
# framework's state reader for undefined behaviour.
function(tarnwick_lighten_framework_sources)
    if(NOT TARNWICK_SANITIZE)
        return()
    endif()
    set(options -O1)
    if(TARNWICK_SANITIZE MATCHES "undefined")
        list(APPEND options -fno-sanitize=undefined)
    endif()
    get_target_property(juce_modules juce_core INTERFACE_JUCE_MODULE_PATH)
    file(GLOB framework_sources "${juce_modules}/*/*.cpp" "${CMAKE_BINARY_DIR}/patched-juce/*/*.cpp")
    set_property(SOURCE ${framework_sources} DIRECTORY ${ARGN} APPEND PROPERTY COMPILE_OPTIONS ${options})
endfunction()
