# Writes a gzipped man page from a program's own help texts, so the page never drifts from the program.
#   cmake -DPROGRAM=path -DNAME=pdks-cli -DSUMMARY=text -DVERSION=0.1 -DOUTPUT=file.1.gz
#         [-DCOMMANDS=ON] [-DEXTRA=file.roff] -P ManPage.cmake
# With COMMANDS, every word listed as an indented line of the main help that answers `help WORD` (or
# `WORD --help`) gets a section with that text.

cmake_minimum_required(VERSION 3.25)

set(ENV{QT_QPA_PLATFORM} offscreen)
# Help must never reach a real installation.
get_filename_component(scratch "${OUTPUT}" DIRECTORY)
set(ENV{PDKS_HOME} "${scratch}/help-home")

function(help_text out)
    execute_process(COMMAND "${PROGRAM}" ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_QUIET)
    if(result EQUAL 0)
        # Qt's help names the program by the path it was started with.
        string(REPLACE "${PROGRAM}" "${NAME}" text "${text}")
        set(${out} "${text}" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

# Help texts go in verbatim; roff only needs its escape character and line-leading control characters hidden.
function(roff_block out text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    string(STRIP "${text}" text)
    set(${out} ".nf\n${text}\n.fi\n" PARENT_SCOPE)
endfunction()

help_text(main --help)
if(main STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} --help failed")
endif()

string(TIMESTAMP date "%Y-%m-%d" UTC)
string(TOUPPER "${NAME}" title)
roff_block(description "${main}")
set(page ".TH ${title} 1 \"${date}\" \"${NAME} ${VERSION}\" \"PDKS\"\n")
string(APPEND page ".SH NAME\n${NAME} \\- ${SUMMARY}\n.SH DESCRIPTION\n${description}")

if(COMMANDS)
    string(REGEX MATCHALL "\n  +[a-z][a-z0-9-]*" candidates "\n${main}")
    set(sections "")
    set(seen "")
    foreach(candidate IN LISTS candidates)
        string(STRIP "${candidate}" command)
        if(command IN_LIST seen)
            continue()
        endif()
        list(APPEND seen "${command}")
        help_text(text help "${command}")
        if(text STREQUAL "" OR text STREQUAL main)
            help_text(text "${command}" --help)
        endif()
        if(NOT text STREQUAL "" AND NOT text STREQUAL main)
            roff_block(block "${text}")
            string(APPEND sections ".SS ${command}\n${block}")
        endif()
    endforeach()
    if(sections STREQUAL "")
        message(FATAL_ERROR "${PROGRAM}: no command answered help")
    endif()
    string(APPEND page ".SH COMMANDS\n${sections}")
endif()

if(EXTRA)
    file(READ "${EXTRA}" extra)
    string(APPEND page "${extra}")
endif()

string(REGEX REPLACE "\\.gz$" "" plain "${OUTPUT}")
file(WRITE "${plain}" "${page}")
execute_process(COMMAND gzip -9nf "${plain}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip ${plain} failed")
endif()
