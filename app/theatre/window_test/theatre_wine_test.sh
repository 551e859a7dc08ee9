#!/usr/bin/env bash
# The theatre's window test (theatre_window_test.sh) with the Windows game and
# replay tool under wine, in the wine session's X server; the game's pictures
# go to a Pictures folder of the test's own for the while.
#   theatre_wine_test.sh DRELK.EXE DRELK-REPLAY.EXE RUN WORK_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wine_sh=$here/../../../scripts/wine.sh
mkdir -p "$4" && pictures=$(mktemp -d "$4/pictures.XXXXXX") || exit 1
shell_folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
before=$({ "$wine_sh" run reg query "$shell_folders" /v "My Pictures" 2>/dev/null || true; } |
    sed -n 's/.*REG_EXPAND_SZ *//p' | tr -d '\r')
[[ -n $before ]] || before='%USERPROFILE%\Pictures'
restore() {
    "$wine_sh" run reg add "$shell_folders" /v "My Pictures" /t REG_EXPAND_SZ /d "$before" /f >/dev/null 2>&1
    rm -rf "$pictures"
}
trap restore EXIT
"$wine_sh" run reg add "$shell_folders" /v "My Pictures" /t REG_EXPAND_SZ /d "$(winepath -w "$pictures")" /f \
    >/dev/null 2>&1
THEATRE_SHOTS=$pictures "$here/theatre_window_test.sh" "$1" "$2" "$3" "$4" "$wine_sh" run
