#!/usr/bin/env bash
# drelk.exe imports only DLLs that every Windows system has: no runtime DLL of
# the compiler (lib*.dll) and no XInput, which the game loads itself where the
# system has one.
#
#   imports_test.sh OBJDUMP DRELK.EXE
set -euo pipefail
dlls=$("$1" -p "$2" | sed -n 's/^\tDLL Name: //p')
[[ -n $dlls ]] || { echo "FAIL: no imports read from $2" >&2; exit 1; }
echo "$dlls"
if grep -Eiq '^(lib|xinput)' <<<"$dlls"; then
    echo "FAIL: $2 imports $(grep -Ei '^(lib|xinput)' <<<"$dlls" | tr '\n' ' ')" >&2
    exit 1
fi
