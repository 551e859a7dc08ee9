# add_replay_matches_linux_tests(platform): for every committed input script, a
# test <platform>.replay_matches_linux.<script> that runs this build's replay
# tool (through the cross-compiling emulator) beside the Linux release build's
# and compares their traces and final pictures (make test builds the release
# preset first).
function(add_replay_matches_linux_tests platform)
    string(REPLACE ";" "|" emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
    file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scripts/*.txt)
    foreach(script ${scripts})
        get_filename_component(name ${script} NAME_WE)
        add_test(NAME ${platform}.replay_matches_linux.${name}
                 COMMAND ${CMAKE_COMMAND} -D PLATFORM=${platform} -D TOOL=$<TARGET_FILE:drelk-replay>
                         -D "EMULATOR=${emulator}"
                         -D LINUX_TOOL=${CMAKE_SOURCE_DIR}/build/release/tools/drelk-replay/drelk-replay
                         -D SCRIPT=${script} -D WORK=${CMAKE_CURRENT_BINARY_DIR}/replay
                         -P ${CMAKE_SOURCE_DIR}/tests/replay_matches_linux.cmake)
    endforeach()
endfunction()
