# Runs a program (a tool, the game) once and checks how it ends: the exit
# status, a pattern its standard error must match, and optionally a pattern for
# its standard output and a file it must not have made.
#   cmake -D TOOL=... -D ARGS="a|b|c" -D STATUS=2 -D ERROR_PATTERN=... [-D OUTPUT_PATTERN=...]
#         [-D ONE_ERROR_LINE=ON] [-D NOT_CREATED=file] [-D "EMULATOR=runner|args"] [-D STDOUT=full|closed]
#         [-D "SETUP=command|args"] -P run_expecting.cmake
# EMULATOR runs a cross-built tool (wine for the Windows build). STDOUT sends
# the tool's standard output to /dev/full or closes it. @WORK@ in ARGS and
# SETUP is a fresh folder of this run's own, made before SETUP runs and removed
# afterwards. What the tool wrote on standard error is shown in the output.
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" setup "${SETUP}")
if(DEFINED NOT_CREATED)
    file(REMOVE "${NOT_CREATED}")
endif()
if("${ARGS};${SETUP}" MATCHES "@WORK@")
    execute_process(COMMAND mktemp -d OUTPUT_VARIABLE work OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "@WORK@" "${work}" args "${args}")
    string(REPLACE "@WORK@" "${work}" setup "${setup}")
endif()
if(setup)
    execute_process(COMMAND ${setup} RESULT_VARIABLE setupStatus)
    if(NOT setupStatus EQUAL 0)
        message(FATAL_ERROR "the setup command failed: ${setup}")
    endif()
endif()
set(command ${emulator} "${TOOL}" ${args})
set(redirect)
if(STDOUT STREQUAL "full")
    set(redirect OUTPUT_FILE /dev/full)
elseif(STDOUT STREQUAL "closed")
    set(command sh -c "exec \"$@\" >&-" sh ${command})
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE errors ${redirect})
if(DEFINED work)
    file(REMOVE_RECURSE "${work}")
endif()
if(NOT status STREQUAL STATUS)
    message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\nstderr: ${errors}")
endif()
if(NOT errors MATCHES "${ERROR_PATTERN}")
    message(FATAL_ERROR "stderr does not match '${ERROR_PATTERN}':\n${errors}")
endif()
string(REGEX MATCHALL "\n" errorLines "${errors}")
list(LENGTH errorLines errorLineCount)
if(ONE_ERROR_LINE AND NOT errorLineCount EQUAL 1)
    message(FATAL_ERROR "stderr is not one line:\n${errors}")
endif()
if(DEFINED OUTPUT_PATTERN AND NOT output MATCHES "${OUTPUT_PATTERN}")
    message(FATAL_ERROR "stdout does not match '${OUTPUT_PATTERN}':\n${output}")
endif()
if(DEFINED NOT_CREATED AND EXISTS "${NOT_CREATED}")
    message(FATAL_ERROR "${NOT_CREATED} was created although nothing should have run")
endif()
message(STATUS "stderr: ${errors}")
