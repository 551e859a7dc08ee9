# Convenience wrapper around CMake. `make test` and `make run` install what is
# missing, configure, build and go. `make run` and `make install` need only the
# packages of building and playing; everything else the rest too.

PREFIX ?= /usr/local

.PHONY: all setup setup-play build run install package icons test bench fuzz soak windows web serve-web serve clean

all: build

setup:
	@scripts/setup.sh test

setup-play:
	@scripts/setup.sh play

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release

run: setup-play
	@cmake --preset play >/dev/null
	@cmake --build --preset play --target drelk
	@build/play/app/drelk

# Under `sudo make install` the build stays the invoking user's, as a later
# `make run` needs it; only the copy into PREFIX runs as root (and its list of
# the files copied is handed back to the user).
AS_BUILDER = $(if $(filter-out root,$(SUDO_USER)),sudo -H -u "$(SUDO_USER)")

install: setup-play
	@$(AS_BUILDER) cmake --preset play -D CMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null
	@$(AS_BUILDER) cmake --build --preset play
	@DESTDIR="$(DESTDIR)" cmake --install build/play
	@$(if $(AS_BUILDER),chown "$(SUDO_USER):" build/play/install_manifest.txt)

package: setup
	@cmake --preset play >/dev/null
	@cmake --build --preset play
	@scripts/package-linux.sh build/play

icons: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target drelk-replay
	@scripts/make-icons.sh build/release/tools/drelk-replay/drelk-replay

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

web: setup
	@cmake --preset web >/dev/null
	@cmake --build --preset web --target drelk_page
	@mkdir -p dist/web
	@cd build/web/app/web && cp index.html drelk.webmanifest service_worker.js drelk-*.png drelk.svg ../../../../dist/web/
	@echo dist/web/index.html

serve-web: web
	@node scripts/serve-web.mjs dist/web

# The score server with the browser page and the table, on 127.0.0.1:$(PORT),
# its SQLite store in build/serve-data.
PORT ?= 8080
serve: web
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target drelk-server
	@build/release/server/drelk-server --port $(PORT) --data build/serve-data --page dist/web

bench: build
	@scripts/run-benchmarks.sh build/release

fuzz: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@scripts/run-fuzzers.sh build/asan $${FUZZ_SECONDS:-60}

clean:
	rm -rf build dist
