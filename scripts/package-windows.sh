#!/usr/bin/env bash
# Packs the Windows build into the archive a Windows player downloads:
# dist/drelk-<version>-windows-x86_64.zip with drelk.exe, drelk-replay.exe and
# the readme, in a folder of the same name.
#   package-windows.sh [BUILD_DIR [OUT_DIR]]   (build/windows and dist by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/windows}
out=${2:-$root/dist}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# The version the build was configured with, from its generated header.
version=$(sed -n 's/^#define DRELK_VERSION "\(.*\)"$/\1/p' "$build/generated/drelk_version.h" 2>/dev/null)
if [[ -z $version ]]; then
    echo "package-windows: $build is not configured (run: make windows)" >&2
    exit 1
fi
name=drelk-$version-windows-x86_64
mkdir "$stage/$name"
for program in app/win32/drelk.exe tools/drelk-replay/drelk-replay.exe; do
    if [[ ! -f "$build/$program" ]]; then
        echo "package-windows: $build/$program is missing (run: make windows)" >&2
        exit 1
    fi
    cp "$build/$program" "$stage/$name/"
done
x86_64-w64-mingw32-strip "$stage/$name"/*.exe
# The readme with Windows line ends.
sed 's/$/\r/' "$root/packaging/windows/README.txt" >"$stage/$name/README.txt"

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out/$name.zip"
(cd "$stage" && zip -qr -X "$out/$name.zip" "$name")
echo "${out#"$root/"}/$name.zip"
