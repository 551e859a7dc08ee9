# Every Windows program carries an application manifest that makes UTF-8 its
# ANSI code page where the system supports it, so narrow texts and paths mean
# the same on Windows as on Linux, and declares per-monitor DPI awareness, so
# the system never blurs a window by stretching it. The manifest is compiled
# once into a resource object that every executable links.
set(TOVI_MANIFEST_DIR ${CMAKE_SOURCE_DIR}/packaging/windows)
set(TOVI_MANIFEST_OBJECT ${CMAKE_BINARY_DIR}/utf8_manifest.res.o)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${TOVI_MANIFEST_DIR}/utf8_manifest.rc ${TOVI_MANIFEST_DIR}/utf8.manifest)
execute_process(
    COMMAND ${CMAKE_RC_COMPILER} -I ${TOVI_MANIFEST_DIR} ${TOVI_MANIFEST_DIR}/utf8_manifest.rc
            -O coff -o ${TOVI_MANIFEST_OBJECT}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot compile the application manifest")
endif()
add_link_options(${TOVI_MANIFEST_OBJECT})
