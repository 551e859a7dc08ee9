# Convenience wrapper around CMake. `make test` and `make run` install what is
# missing, configure, build and go.

.PHONY: all setup build run test bench fuzz windows web serve-web clean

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
	@cmake --preset web >/dev/null
	@cmake --build --preset web
	@ctest --preset web
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows
	@scripts/wine.sh session ctest --preset windows

windows: setup
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows
	@scripts/package-windows.sh

web: setup
	@cmake --preset web >/dev/null
	@cmake --build --preset web --target drelk_page
	@mkdir -p dist/web
	@cp build/web/app/web/index.html dist/web/index.html
	@echo dist/web/index.html

serve-web: web
	@node scripts/serve-web.mjs dist/web

bench: build
	@scripts/run-benchmarks.sh build/release

fuzz: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@scripts/run-fuzzers.sh build/asan $${FUZZ_SECONDS:-60}

clean:
	rm -rf build dist
