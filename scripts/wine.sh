#!/usr/bin/env bash
# Runs the Windows build's programs under wine.
#
#   scripts/wine.sh run PROGRAM.exe [ARGS...]   run one program (CTest's emulator)
#   scripts/wine.sh session COMMAND [ARGS...]   run COMMAND with a virtual X
#                                               server and a persistent wineserver
#   scripts/wine.sh sound PROGRAM.exe [ARGS...] run one program with sound output:
#                                               wine's PulseAudio driver playing
#                                               into a private null sink
#
# The wine prefix lives in the Windows build folder and is made once, quietly:
# no crash dialog, no wait for a window manager, no Mono or Gecko installs, no
# audio driver (so every program meets a machine without sound output, and no
# time goes into probing for one; `sound` uses a second prefix that has one),
# and wine's own fonts in the prefix's font folder. The program's exit code comes back (wine keeps its low 8 bits).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/windows/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml=;winemenubuilder.exe=d"}
export WINEARCH=win64

# The settings the prefix is made with; a prefix made with other settings is
# made again.
PREFIX_SETTINGS='REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
"Decorated"="Y"

[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Audio"=""
'

make_prefix() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec 9>"$WINEPREFIX.lock"
    flock 9
    if ! cmp -s <(printf '%s' "$PREFIX_SETTINGS") "$WINEPREFIX/.tovi-settings"; then
        rm -rf "$WINEPREFIX"
        DISPLAY= wine wineboot --init >/dev/null 2>&1
        local reg
        reg=$(mktemp --suffix=.reg)
        printf '%s' "$PREFIX_SETTINGS" >"$reg"
        DISPLAY= wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1
        rm -f "$reg"
        cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
        wineserver -w
        printf '%s' "$PREFIX_SETTINGS" >"$WINEPREFIX/.tovi-settings"
    fi
    exec 9>&-
}

start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    local display=
    read -r display <"$fifo" || true
    rm -f "$fifo"
    if [[ -z $display ]]; then
        echo "$0: the virtual X server did not start" >&2
        exit 1
    fi
    export DISPLAY=:$display
}

# start_pulse and stop_pulse: a private PulseAudio server with a null sink.
source "$root/scripts/private_pulse.sh"

case "${1:-}" in
run)
    shift
    make_prefix
    exec wine "$@"
    ;;
session)
    shift
    make_prefix
    start_xvfb
    # A persistent server saves its start-up on every program. It and the
    # services wine starts with the first program outlive that program, so
    # they start here with their output away from the callers' pipes, which
    # they would otherwise hold open.
    wineserver -p >/dev/null 2>&1
    wine cmd /c exit >/dev/null 2>&1 </dev/null
    status=0
    "$@" || status=$?
    wineserver -k >/dev/null 2>&1 || true
    if [[ -n "$xvfb_pid" ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    exit $status
    ;;
sound)
    shift
    # A prefix of its own beside the others', the same but for the audio
    # driver, with a wineserver of its own.
    export WINEPREFIX=$WINEPREFIX-sound
    PREFIX_SETTINGS=${PREFIX_SETTINGS/'"Audio"=""'/'"Audio"="pulse"'}
    trap 'wineserver -k >/dev/null 2>&1 || true; stop_pulse' EXIT
    start_pulse
    make_prefix
    wineserver -p >/dev/null 2>&1
    status=0
    wine "$@" || status=$?
    exit $status
    ;;
*)
    echo "usage: $0 run PROGRAM [ARGS...] | session COMMAND [ARGS...] | sound PROGRAM [ARGS...]" >&2
    exit 2
    ;;
esac
