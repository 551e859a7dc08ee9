#!/usr/bin/env bash
# `make install` as a player's machine meets it: the build installed into a
# temporary DESTDIR, the installed replay tool's version and a replay against
# its golden trace, the desktop entry's program and icon where it names them,
# the game's manual page against its --help,
# and the installed game under Xvfb: its window class is the entry's
# StartupWMClass, its window icon is the installed 64 x 64 icon, and the 4 key
# quits it with exit code 0.
#   install_test.sh BUILD_DIR VERSION WORK_DIR
set -uo pipefail
build=$1
version=$2
# A folder of this run's own under WORK_DIR, so two runs at once keep apart.
mkdir -p "$3" && work=$(mktemp -d "$3/run.XXXXXX") || exit 1
root=$(cd "$(dirname "$0")/../.." && pwd)

source "$root/app/sdl/window_test/game_display.sh"
fail() {
    echo "install test: $*" >&2
    exit 1
}

prefix=/usr/local
dest=$work/dest
DESTDIR=$dest cmake --install "$build" --prefix $prefix >"$work/install.log" ||
    fail "cmake --install failed: $(cat "$work/install.log")"
installed=$dest$prefix

for program in drelk-replay tovi-play; do
    said=$("$installed/bin/$program" --version) || fail "$program --version failed"
    [[ $said == "$program $version" ]] || fail "$program --version said '$said', not '$program $version'"
done
"$installed/bin/drelk-replay" --input "$root/tests/scripts/golden_start_quit.txt" --trace "$work/start_quit.trace" ||
    fail "the installed drelk-replay failed"
cmp -s "$work/start_quit.trace" "$root/tests/golden/start_quit.trace" ||
    fail "the installed drelk-replay's trace differs from tests/golden/start_quit.trace"

entry=$(ls "$installed"/share/applications/*.desktop) || fail "no desktop entry installed"
field() { sed -n "s/^$1=//p" "$entry"; }
[[ -x $installed/bin/$(field Exec) ]] || fail "the entry's Exec=$(field Exec) is not an installed program"
icon=$installed/share/icons/hicolor/64x64/apps/$(field Icon).png
[[ -f $icon && -f $installed/share/icons/hicolor/scalable/apps/$(field Icon).svg ]] ||
    fail "the entry's Icon=$(field Icon) is not installed in the hicolor theme"
for page in man6/drelk.6.gz man1/drelk-replay.1.gz man1/tovi-play.1.gz; do
    gzip -t "$installed/share/man/$page" 2>/dev/null || fail "manual page $page missing or damaged"
done

# The game's page tells what the program does: every option of its --help,
# the window's keys, the screenshot key, the pad and every exit status.
page=$(gzip -dc "$installed/share/man/man6/drelk.6.gz" | sed 's/\\-/-/g')
options=$("$installed/bin/drelk" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p')
[[ -n $options ]] || fail "drelk --help lists no options"
for topic in $options F11 Alt+Enter F12 '^\.SH GAMEPAD' '^\.B 0$' '^\.B 1$' '^\.B 2$'; do
    grep -q -- "$topic" <<<"$page" || fail "the manual page drelk(6) does not mention $topic"
done

start_private_display
"$installed/bin/drelk" >"$work/game.out" 2>&1 &
game_pid=$!
window=$(find_game_window)
[[ -n $window ]] || fail "no window named toviwin appeared"

# WM_CLASS holds the instance and the class; a dock matches StartupWMClass with the class.
class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
[[ $class == "$(field StartupWMClass)" ]] ||
    fail "the window's class is '$class', the entry's StartupWMClass '$(field StartupWMClass)'"

# _NET_WM_ICON is width, height, then one ARGB value per pixel.
xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n' >"$work/window_icon"
{
    echo 64
    echo 64
    convert "$icon" -depth 8 rgba:- | od -An -v -tu1 -w4 |
        awk '{ printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }'
} >"$work/expected_icon"
cmp -s "$work/window_icon" "$work/expected_icon" ||
    fail "the window's icon is not the installed 64 x 64 icon (first values: $(head -c 60 "$work/window_icon" | tr '\n' ' '))"

xdotool windowfocus --sync "$window" key 4
expect_exit game
echo "install test: installed into $dest$prefix; versions, replay, entry, window class, icon and exit code 0 checked"
