# Writes a manual page from a program's own --help with help2man, so that the page
# follows the program's options and commands without being edited by hand.
#
#   cmake -DHELP2MAN=... -DPROGRAM=... -DNAME=velora-cli -DVERSION=1.0
#         -DSUMMARY="..." -DINCLUDE=page.h2m -DOUTPUT=velora-cli.1
#         [-DCOMMANDS=ON] [-DFALLBACK_HELP=help.txt] -P ManPage.cmake
#
# COMMANDS: the program has subcommands (the "Subcommands:" list of its --help); each
# gets a section of its own from its own --help.
# FALLBACK_HELP: the help text to use when the program cannot print its help here (the
# build has no display, and a GUI program may need one to start).

# The build runs the program as it is built, sanitizers and all; the help text is all
# that is wanted of it, and nobody is at the keyboard or the screen.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})

get_filename_component(work "${OUTPUT}" DIRECTORY)
set(work "${work}/${NAME}.man-work")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

function(run_help out_var)
    execute_process(COMMAND "${PROGRAM}" ${ARGN} --help
                    RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_QUIET TIMEOUT 60)
    if(status EQUAL 0 AND text MATCHES "[Uu]sage")
        set(${out_var} "${text}" PARENT_SCOPE)
    else()
        set(${out_var} "" PARENT_SCOPE)
    endif()
endfunction()

# roff: a backslash is written \e, a minus \-, and a line may not start with . or '.
function(roff_escape out_var text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
    set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# One section per command, from "PROGRAM COMMAND --help": its description, its usage
# line and each positional argument and option as a tagged paragraph.
function(command_section out_var command)
    run_help(help ${command})
    if(help STREQUAL "")
        message(FATAL_ERROR "${NAME} ${command} --help failed")
    endif()
    string(REPLACE ";" "\\;" help "${help}")
    string(REPLACE "\n" ";" lines "${help}")
    set(roff "")
    set(pending_option "")
    set(description "")
    set(synopsis "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^Usage: (.*)$")
            set(synopsis "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^([A-Z][A-Za-z ]*):$")
            roff_escape(heading "${CMAKE_MATCH_1}")
            string(APPEND roff ".PP\n${heading}:\n")
        elseif(line MATCHES "^   +([^ ].*)$")
            # The description of an argument whose name filled the first column.
            roff_escape(text "${CMAKE_MATCH_1}")
            string(APPEND roff "${text}\n")
        elseif(line MATCHES "^  ([^ ](.*[^ ])?)  +([^ ].*)$")
            roff_escape(option_name "${CMAKE_MATCH_1}")
            roff_escape(text "${CMAKE_MATCH_3}")
            string(APPEND roff ".TP\n\\fB${option_name}\\fR\n${text}\n")
        elseif(line MATCHES "^  ([^ ].*)$")
            roff_escape(option_name "${CMAKE_MATCH_1}")
            string(APPEND roff ".TP\n\\fB${option_name}\\fR\n")
        elseif(NOT line STREQUAL "" AND description STREQUAL "")
            roff_escape(description "${line}")
        endif()
    endforeach()
    roff_escape(synopsis "${synopsis}")
    set(${out_var} ".SS \"${command}\"\n${synopsis}\n.PP\n${description}\n${roff}" PARENT_SCOPE)
endfunction()

run_help(top_help)
set(program "${PROGRAM}")
if(top_help STREQUAL "")
    if(NOT FALLBACK_HELP)
        message(FATAL_ERROR "${NAME} --help failed")
    endif()
    # A stand-in that prints the fallback text as the program's help.
    set(program "${work}/${NAME}")
    file(WRITE "${program}" "#!/bin/sh\ncat '${FALLBACK_HELP}'\n")
    file(CHMOD "${program}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
         GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    message(STATUS "${NAME}(1): the program printed no help here; using ${FALLBACK_HELP}")
endif()

# The include file's own sections, without the comment that heads it.
file(READ "${INCLUDE}" include_text)
string(FIND "${include_text}" "\n[" first_section)
string(SUBSTRING "${include_text}" ${first_section} -1 include_text)
if(COMMANDS)
    string(REGEX MATCH "\nSubcommands:\n(  [^\n]*\n)+" listing "${top_help}")
    string(REGEX MATCHALL "\n  [^ \n]+" names "${listing}")
    set(commands_roff "")
    foreach(entry IN LISTS names)
        string(STRIP "${entry}" command)
        command_section(section "${command}")
        string(APPEND commands_roff "${section}")
    endforeach()
    if(commands_roff STREQUAL "")
        message(FATAL_ERROR "${NAME} --help lists no commands")
    endif()
    # First of the sections that help2man places after the options.
    set(include_text "[COMMANDS]\n${commands_roff}${include_text}")
endif()
file(WRITE "${work}/include.h2m" "${include_text}")

execute_process(
    COMMAND "${HELP2MAN}" --no-info --no-discard-stderr --section=1
            "--name=${SUMMARY}" "--version-string=${NAME} ${VERSION}"
            "--include=${work}/include.h2m" "--output=${OUTPUT}.tmp" "${program}"
    RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 120)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man failed for ${NAME}: ${errors}")
endif()
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
file(REMOVE_RECURSE "${work}")
