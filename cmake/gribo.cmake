# Shared build helpers: warning flags and the list of engine layers that game code links.

function(gribo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
        -Wno-missing-field-initializers)
    if(GRIBO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(GRIBO_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# gribo_engine_library(engine_core SOURCES a.cpp b.cpp)
# Public include root is the repository, so callers write #include "engine/core/scene.h".
function(gribo_engine_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    gribo_warnings(${name})
    if(GRIBO_SANITIZE)
        target_link_options(${name} INTERFACE -fsanitize=address,undefined)
    endif()
    set_property(GLOBAL APPEND PROPERTY GRIBO_ENGINE_LIBRARIES ${name})
endfunction()

function(gribo_engine_libraries out)
    get_property(libs GLOBAL PROPERTY GRIBO_ENGINE_LIBRARIES)
    set(${out} ${libs} PARENT_SCOPE)
endfunction()
