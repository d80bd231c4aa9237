# Keeps the source tree layered: every `#include "folder/..."` of a source folder
# must name a folder of a lower layer (or its own). So the core never includes the
# drawing or the windows, and no two folders include each other.
# Run as: cmake -DSOURCE_DIR=<project> -P check_layers.cmake

# Layer of each source folder, lowest first. Folders of one layer do not include
# each other.
set(layers
    # The core, wx base only: velora_core.
    "analysis resources"
    "data"
    "interchange device plotting"
    "library"
    # Drawing without a window, then the windows: velora_ui.
    "display"
    "report"
    "dialogs"
    "app"
    # The faces built on top.
    "cli tools"
)

set(rank 0)
set(folders)
foreach(layer IN LISTS layers)
    separate_arguments(members UNIX_COMMAND "${layer}")
    foreach(folder IN LISTS members)
        set(rank_${folder} ${rank})
        list(APPEND folders ${folder})
    endforeach()
    math(EXPR rank "${rank} + 1")
endforeach()

set(faults 0)
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
        ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        # One list element per line: the characters CMake's lists give a meaning go first.
        file(READ ${SOURCE_DIR}/${source} text)
        string(REGEX REPLACE "[][;\\]" "_" text "${text}")
        string(REPLACE "\n" ";" lines "${text}")
        set(number 0)
        foreach(line IN LISTS lines)
            math(EXPR number "${number} + 1")
            if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]+\"([^\"/]+)/")
                continue()
            endif()
            set(included ${CMAKE_MATCH_1})
            if(included STREQUAL folder)
                continue()
            endif()
            if(NOT DEFINED rank_${included})
                message("${source}:${number}: ${folder} includes ${included}/, which is no "
                        "source folder of the layers")
                math(EXPR faults "${faults} + 1")
            elseif(NOT rank_${included} LESS rank_${folder})
                message("${source}:${number}: ${folder} includes ${included}/, which is not "
                        "below it")
                math(EXPR faults "${faults} + 1")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults GREATER 0)
    message(FATAL_ERROR "${faults} include(s) against the layers")
endif()
