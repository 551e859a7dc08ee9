# GoogleTest built from the sources Debian ships, for a cross build that cannot
# use the host's libraries; cmake/windows/FindGTest.cmake includes it wherever
# a folder asks for GTest. Its targets carry the GTest:: names.
include_guard(GLOBAL)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
