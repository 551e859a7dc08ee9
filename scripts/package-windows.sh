#!/usr/bin/env bash
# Packs the Windows build into the archive a Windows player downloads:
# dist/drelk-windows-x86_64.zip with drelk.exe, drelk-replay.exe and the readme.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/windows
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

mkdir "$stage/drelk"
for program in app/win32/drelk.exe tools/drelk-replay/drelk-replay.exe; do
    if [[ ! -f "$build/$program" ]]; then
        echo "package-windows: $build/$program is missing (run: make windows)" >&2
        exit 1
    fi
    cp "$build/$program" "$stage/drelk/"
done
x86_64-w64-mingw32-strip "$stage"/drelk/*.exe
# The readme with Windows line ends.
sed 's/$/\r/' "$root/packaging/windows/README.txt" >"$stage/drelk/README.txt"

mkdir -p "$root/dist"
rm -f "$root/dist/drelk-windows-x86_64.zip"
(cd "$stage" && zip -qr -X "$root/dist/drelk-windows-x86_64.zip" drelk)
echo "dist/drelk-windows-x86_64.zip"
