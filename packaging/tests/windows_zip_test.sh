#!/usr/bin/env bash
# The Windows zip as a player downloads it, and the resources of its programs
# read back with the cross toolchain's resource compiler: the zip's name
# carries the project's version, every program carries it in its version
# resource (numbers and texts) and still its manifest, and drelk.exe carries
# the game's icon, the same images and icon group that the .ico compiles to.
#   windows_zip_test.sh VERSION ICO BUILD_DIR
set -euo pipefail
version=$1
ico=$2
build=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
windres=x86_64-w64-mingw32-windres
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "windows zip test: $*" >&2
    exit 1
}

"$root/scripts/package-windows.sh" "$build" "$work" >/dev/null
zip=$work/drelk-$version-windows-x86_64.zip
[[ -f $zip ]] || fail "no $(basename "$zip") was made: $(ls "$work")"
unzip -q "$zip" -d "$work"
folder=$work/$(basename "$zip" .zip)
game=$folder/drelk.exe
set -- "$folder/drelk-replay.exe"

# The resources of one type, from the rc text windres writes, without the
# memory flags that a compiled resource file keeps and a program does not.
section() {
    awk -v type="$2" '/^\/\* Type: / { keep = ($0 == "/* Type: " type) } keep' "$1" |
        sed -E 's/ (MOVEABLE|DISCARDABLE|PURE|PRELOAD)//g'
}

IFS=. read -r major minor patch <<<"$version"
for exe in "$game" "$@"; do
    name=$(basename "$exe" .exe)
    $windres -i "$exe" -O rc >"$work/$name.rc" || fail "$exe: cannot read its resources"
    section "$work/$name.rc" version >"$work/$name.version"
    for line in " FILEVERSION $major, $minor, $patch, 0" " PRODUCTVERSION $major, $minor, $patch, 0" \
        "      VALUE \"FileVersion\", \"$version\"" "      VALUE \"ProductVersion\", \"$version\"" \
        "      VALUE \"OriginalFilename\", \"$name.exe\""; do
        grep -qxF "$line" "$work/$name.version" || fail "$exe: the version resource lacks: $line"
    done
    [[ -n $(section "$work/$name.rc" 24) ]] || fail "$exe: the manifest is gone"
done

printf '1 ICON "%s"\n' "$ico" >"$work/icon.rc"
$windres -i "$work/icon.rc" -O rc >"$work/icon_only.rc"
game_name=$(basename "$game" .exe)
for type in icon "group icon"; do
    expected=$(section "$work/icon_only.rc" "$type")
    [[ -n $expected ]] || fail "$ico compiles to no $type resource"
    [[ $(section "$work/$game_name.rc" "$type") == "$expected" ]] ||
        fail "$game: its $type resources are not those of $ico"
done
echo "windows zip test: $(basename "$zip"): version $version in drelk.exe and drelk-replay.exe, the icon in drelk.exe"
