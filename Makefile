# Convenience wrapper around CMake. `make test` and `make run` install what is
# missing, configure, build and go.

.PHONY: all setup build run test bench fuzz windows clean

all: build

setup:
	@scripts/setup.sh

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release

run: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target drelk
	@build/release/app/drelk

test: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@ctest --preset release
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows
	@scripts/wine.sh session ctest --preset windows

windows: setup
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows
	@scripts/package-windows.sh

bench: build
	@scripts/run-benchmarks.sh build/release

fuzz: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@scripts/run-fuzzers.sh build/asan $${FUZZ_SECONDS:-60}

clean:
	rm -rf build dist
