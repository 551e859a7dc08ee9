# Compiling for WebAssembly (wasm32-wasi) with the system's clang 14, wasi-libc,
# libc++ and compiler runtime for wasm32 and lld: no SDK to download. Programs
# are .wasm modules; the tests run them under Node's WASI (scripts/wasi-run.mjs)
# and the game runs in a browser page (app/web).
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# Debian puts wasi-libc and libc++ for wasm32 under /usr/include/wasm32-wasi and
# /usr/lib/wasm32-wasi, where clang looks with /usr as its sysroot.
set(CMAKE_SYSROOT /usr)

# WebAssembly SIMD (in every current browser and in Node) for the picture
# conversion and the span loops. No exceptions and no threads on this target:
# wasi-libc has neither, and the engine's errors are result codes anyway.
set(CMAKE_C_FLAGS_INIT "-msimd128")
set(CMAKE_CXX_FLAGS_INIT "-msimd128 -fno-exceptions")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The WASI platform module (executable suffix .wasm).
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/wasi)

# Programs of this build run under Node's WASI, the host file system at /.
set(CMAKE_CROSSCOMPILING_EMULATOR node ${CMAKE_CURRENT_LIST_DIR}/../scripts/wasi-run.mjs)
