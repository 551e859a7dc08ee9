# Version resources (and the game's icon) for the Windows programs, compiled by
# the cross toolchain's resource compiler.
enable_language(RC)

# drelk_windows_resources(target description [WITH_ICON]): gives the program
# a version resource with the project's version and, WITH_ICON, the game's
# icon, which Explorer and shortcuts show for the file.
function(drelk_windows_resources target description)
    cmake_parse_arguments(PARSE_ARGV 2 arg "WITH_ICON" "" "")
    set(DRELK_RC_NAME ${target})
    set(DRELK_RC_DESCRIPTION ${description})
    set(DRELK_RC_ICON "")
    if(arg_WITH_ICON)
        set(DRELK_RC_ICON "1 ICON \"${CMAKE_SOURCE_DIR}/packaging/icons/drelk.ico\"")
    endif()
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/version.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    if(arg_WITH_ICON)
        set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS
                     ${CMAKE_SOURCE_DIR}/packaging/icons/drelk.ico)
    endif()
endfunction()
