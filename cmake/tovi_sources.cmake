# tovi_glob(VAR dir...): the .cpp files directly inside each folder. New modules
# join their library by being added to its folder.
function(tovi_glob out)
    set(files)
    foreach(dir ${ARGN})
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()
