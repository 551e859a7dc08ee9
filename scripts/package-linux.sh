#!/usr/bin/env bash
# Packs a built tree into the Linux packages a player downloads:
# drelk_<version>_amd64.deb and drelk-<version>-linux-x86_64.tar.gz.
#   package-linux.sh BUILD_DIR [OUT_DIR]   (OUT_DIR defaults to dist)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: package-linux.sh BUILD_DIR [OUT_DIR]}" && pwd)
out=${2:-$root/dist}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

if [[ ! -f $build/CPackConfig.cmake ]]; then
    echo "package-linux: $build is not a configured build (run: make package)" >&2
    exit 1
fi
(cd "$stage" && cpack --config "$build/CPackConfig.cmake" -B "$stage" >"$stage/cpack.log" 2>&1) || {
    cat "$stage/cpack.log" >&2
    exit 1
}
mkdir -p "$out"
for package in "$stage"/*.deb "$stage"/*.tar.gz; do
    mv "$package" "$out/"
    echo "${out#"$root/"}/$(basename "$package")"
done
