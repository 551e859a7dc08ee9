# A cross-compiled replay tool and the Linux one give byte-identical traces and
# final pictures (the same pixels, for the WebAssembly build) for the same
# input script: the game is the same on both.
#   cmake -D PLATFORM=name -D TOOL=... -D "EMULATOR=runner|args" -D LINUX_TOOL=...
#         -D SCRIPT=... -D WORK=folder -P replay_matches_linux.cmake
if(NOT EXISTS "${LINUX_TOOL}")
    message(FATAL_ERROR "${LINUX_TOOL} is missing: build the release preset first")
endif()
string(REPLACE "|" ";" emulator "${EMULATOR}")
get_filename_component(name "${SCRIPT}" NAME_WE)
# A folder of this run's own, so two runs at once keep apart; kept when the
# files differ, to look at them.
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND mktemp -d "${WORK}/${name}.XXXXXX" OUTPUT_VARIABLE run
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(other "${run}/${PLATFORM}")
set(linux "${run}/linux")
execute_process(COMMAND ${emulator} "${TOOL}" --input "${SCRIPT}" --trace "${other}.trace" --png "${other}.png"
                RESULT_VARIABLE otherStatus ERROR_VARIABLE otherErrors)
execute_process(COMMAND "${LINUX_TOOL}" --input "${SCRIPT}" --trace "${linux}.trace" --png "${linux}.png"
                RESULT_VARIABLE linuxStatus ERROR_VARIABLE linuxErrors)
if(NOT otherStatus EQUAL 0 OR NOT linuxStatus EQUAL 0)
    message(FATAL_ERROR "exit status ${otherStatus} on ${PLATFORM} (${otherErrors}), "
                        "${linuxStatus} on Linux (${linuxErrors})")
endif()
# The WebAssembly build stores its pictures uncompressed: there its pixels are
# compared, elsewhere the files' bytes.
set(kinds trace png)
if(PLATFORM STREQUAL "web")
    foreach(picture "${other}" "${linux}")
        execute_process(COMMAND convert "${picture}.png" -depth 8 "rgb:${picture}.rgb" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    set(kinds trace rgb)
endif()
foreach(kind ${kinds})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${other}.${kind}" "${linux}.${kind}"
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "the ${kind} files differ: ${other}.${kind} ${linux}.${kind}")
    endif()
endforeach()
file(STRINGS "${linux}.trace" lines)
list(LENGTH lines frames)
message(STATUS "${name}: ${frames} frames, the same on ${PLATFORM} and Linux")
file(REMOVE_RECURSE "${run}")
