# find_package(GTest) in the Windows cross build, which cannot use the host's
# libraries: GoogleTest built from the sources Debian ships, with the GTest::
# targets the standard module gives.
include(${CMAKE_CURRENT_LIST_DIR}/../googletest_from_source.cmake)
set(GTest_FOUND TRUE)
set(GTEST_FOUND TRUE)
