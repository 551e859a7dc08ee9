#!/usr/bin/env bash
# Installs the Debian packages of a set that are missing. Quiet and quick when
# everything is there already.
#   setup.sh play         what building and playing need (packages-play.txt)
#   setup.sh [test]       that and what the tests need (packages.txt)
#   setup.sh --list [SET] print the set's packages, one a line, and install nothing
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

usage() {
    echo "usage: setup.sh [--list] [play|test]" >&2
    exit 2
}
list_only=false
if [[ ${1-} == --list ]]; then
    list_only=true
    shift
fi
[[ $# -le 1 ]] || usage
case ${1-test} in
    play) lists=("$here/packages-play.txt") ;;
    test) lists=("$here/packages-play.txt" "$here/packages.txt") ;;
    *) usage ;;
esac

mapfile -t wanted < <(cat "${lists[@]}" | grep -Ev '^\s*(#|$)')
if $list_only; then
    printf '%s\n' "${wanted[@]}"
    exit 0
fi
missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "setup: installing ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
