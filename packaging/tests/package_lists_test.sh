#!/usr/bin/env bash
# The two package sets of scripts/setup.sh: the play set is part of the test
# set and holds none of the packages that only the tests, the benchmarks, the
# Windows build or the packaging need.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() {
    echo "package lists test: $*" >&2
    exit 1
}

# What building and playing never need.
only_for_tests=(clang libgtest-dev libgmock-dev googletest libbenchmark-dev libpixman-1-dev
    libsndfile1-dev libx11-dev xvfb xdotool x11-utils imagemagick g++-mingw-w64-x86-64-posix
    wine wine64 pulseaudio lintian desktop-file-utils appstream)

play=$("$root/scripts/setup.sh" --list play) || fail "setup.sh --list play failed"
test=$("$root/scripts/setup.sh" --list test) || fail "setup.sh --list test failed"
[[ -n $play ]] || fail "the play set is empty"
for pkg in $play; do
    grep -qxF "$pkg" <<<"$test" || fail "$pkg is in the play set but not in the test set"
done
for pkg in "${only_for_tests[@]}"; do
    grep -qxF "$pkg" <<<"$test" || fail "$pkg, needed by the tests, is not in the test set"
    grep -qxF "$pkg" <<<"$play" && fail "$pkg, needed only by the tests, is in the play set"
done
for pkg in libsdl2-dev libsdl2-ttf-dev cmake g++; do
    grep -qxF "$pkg" <<<"$play" || fail "$pkg, needed to build the game, is not in the play set"
done
echo "package lists test: $(wc -l <<<"$play") play packages, all in the test set's $(wc -l <<<"$test")"
