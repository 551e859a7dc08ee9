# add_cli_tests(prefix program [NOT_CREATED file] CASES case...): one test
# per case "name|argument|...|exit status|pattern of standard error", named
# prefix.name, that runs the program once (through the cross-compiling
# emulator, if any) and checks how it ends, with cmake/run_expecting.cmake.
function(add_cli_tests prefix program)
    cmake_parse_arguments(CLI "" "NOT_CREATED" "CASES" ${ARGN})
    string(REPLACE ";" "|" emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
    set(not_created)
    if(CLI_NOT_CREATED)
        set(not_created -D NOT_CREATED=${CLI_NOT_CREATED})
    endif()
    foreach(case ${CLI_CASES})
        string(REPLACE "|" ";" fields "${case}")
        list(POP_FRONT fields name)
        list(POP_BACK fields pattern)
        list(POP_BACK fields status)
        string(REPLACE ";" "|" args "${fields}")
        add_test(NAME ${prefix}.${name}
                 COMMAND ${CMAKE_COMMAND} -D TOOL=${program} -D "ARGS=${args}" -D STATUS=${status}
                         -D "ERROR_PATTERN=${pattern}" ${not_created} -D "EMULATOR=${emulator}"
                         -P ${CMAKE_SOURCE_DIR}/cmake/run_expecting.cmake)
    endforeach()
endfunction()
