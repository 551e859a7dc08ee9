# Runs the replay tool once and checks how it ends: the exit status, a pattern
# its standard error must match, and optionally a file it must not have made.
# What it wrote on standard error is shown in the test's output.
#   cmake -D TOOL=... -D ARGS="a|b|c" -D STATUS=2 -D ERROR_PATTERN=... [-D NOT_CREATED=file]
#         [-D "EMULATOR=runner|args"] -P run_expecting.cmake
# EMULATOR runs a cross-built tool (wine for the Windows build).
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" emulator "${EMULATOR}")
if(DEFINED NOT_CREATED)
    file(REMOVE "${NOT_CREATED}")
endif()
execute_process(COMMAND ${emulator} "${TOOL}" ${args}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status STREQUAL STATUS)
    message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\nstderr: ${errors}")
endif()
if(NOT errors MATCHES "${ERROR_PATTERN}")
    message(FATAL_ERROR "stderr does not match '${ERROR_PATTERN}':\n${errors}")
endif()
if(DEFINED NOT_CREATED AND EXISTS "${NOT_CREATED}")
    message(FATAL_ERROR "${NOT_CREATED} was created although nothing should have run")
endif()
message(STATUS "stderr: ${errors}")
