# Convenience wrapper around CMake. `make test` and `make run` install what is
# missing, configure, build and go.

.PHONY: all setup build run test bench fuzz soak windows clean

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

# A million frames of random input and a million of the climbing pilot, the
# invariants checked after every frame (SOAK_SEED picks other games).
soak: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target drelk-replay
	@build/release/tools/drelk-replay/drelk-replay --random-input $${SOAK_SEED:-1} --frames 1000000 --check --timedemo
	@build/release/tools/drelk-replay/drelk-replay --climb-input $${SOAK_SEED:-1} --frames 1000000 --check --timedemo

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
