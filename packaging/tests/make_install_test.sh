#!/usr/bin/env bash
# `sudo make install` builds as the user who ran sudo and copies as root, so
# that the user's later `make run` can build in the same folder. Run as root
# with SUDO_USER=nobody; sudo and cmake are stand-ins that switch to the user
# for real and note who ran which cmake step, in place of the long build.
#   make_install_test.sh WORK_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() {
    echo "make install test: $*" >&2
    exit 1
}
if [[ $(id -u) -ne 0 ]]; then
    echo "make install test: skipped: needs root to act as another user"
    exit 77
fi
# The work folder lives in /tmp, not under WORK_DIR: the user must reach it,
# and a checkout in a private folder (mktemp -d makes them 0700) keeps it out.
mkdir -p "$1" && work=$(mktemp -d /tmp/drelk-make-install.XXXXXX) || exit 1
chmod 755 "$work"
mkdir "$work/bin" "$work/tree"
cp "$root/Makefile" "$work/tree/"
ln -s "$root/scripts" "$work/tree/scripts"
chown nobody "$work/tree"
log=$work/cmake.log
: >"$log" && chmod 666 "$log"

# sudo -H -u USER COMMAND...: COMMAND as USER.
cat >"$work/bin/sudo" <<'STUB'
#!/usr/bin/env bash
[[ $1 == -H && $2 == -u ]] || { echo "sudo stand-in: unexpected arguments: $*" >&2; exit 1; }
user=$3
shift 3
exec setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups env HOME=/ "$@"
STUB
# cmake: notes the user and the step, and makes the build folder as a build would.
cat >"$work/bin/cmake" <<STUB
#!/usr/bin/env bash
echo "\$(id -un) \$1 \$2" >>"$log"
mkdir -p build/play && touch build/play/build.ninja
[[ \$1 == --install ]] && touch build/play/install_manifest.txt
exit 0
STUB
chmod 755 "$work/bin/sudo" "$work/bin/cmake"

(cd "$work/tree" && PATH=$work/bin:$PATH SUDO_USER=nobody make --no-print-directory install PREFIX="$work/prefix") ||
    fail "make install failed"
expected="nobody --preset play
nobody --build --preset
root --install build/play"
[[ $(cat "$log") == "$expected" ]] || fail "the steps ran as: $(tr '\n' ';' <"$log"), not: $(tr '\n' ';' <<<"$expected")"
owners=$(find "$work/tree/build" -not -user nobody)
[[ -z $owners ]] || fail "left to another user than the builder: $owners"
rm -rf "$work"
echo "make install test: built as the user who ran sudo, installed as root, the build folder the user's"
