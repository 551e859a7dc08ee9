# The run code the tool prints for a script, given back to --input alone and
# inside a link, replays to the script's own trace.
#   cmake -D TOOL=... -D SCRIPT=... -D FRAMES=N [-D "EMULATOR=runner|args"] -P run_code_trace.cmake
string(REPLACE "|" ";" emulator "${EMULATOR}")

function(run_tool out)
    execute_process(COMMAND ${emulator} "${TOOL}" ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
                    ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "drelk-replay ${ARGN} ended with ${status}: ${errors}")
    endif()
    set(${out} "${output}" PARENT_SCOPE)
endfunction()

run_tool(code --run-code "${SCRIPT}")
string(STRIP "${code}" code)
if(NOT code MATCHES "^1\\.[A-Za-z0-9_-]+$")
    message(FATAL_ERROR "not a run code: '${code}'")
endif()
run_tool(expected --input "${SCRIPT}" --frames ${FRAMES} --trace -)
string(LENGTH "${expected}" traceLength)
if(traceLength EQUAL 0)
    message(FATAL_ERROR "the script's trace is empty")
endif()
foreach(given "${code}" "http://localhost:8000/index.html#run=${code}&at=3")
    run_tool(actual --input "${given}" --frames ${FRAMES} --trace -)
    if(NOT actual STREQUAL expected)
        message(FATAL_ERROR "the trace of ${given} differs from the trace of ${SCRIPT}")
    endif()
endforeach()
message(STATUS "${code}")
