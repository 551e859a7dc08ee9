#!/usr/bin/env bash
# Installs the Debian packages of a set that are missing. Quiet and quick when
# everything is there already.
#   setup.sh play         what building and playing need (packages-play.txt)
#   setup.sh [test]       that and what the tests need (packages.txt)
#   setup.sh --list [SET] print the set's packages, one a line, and install nothing
# The test set also brings the browser tests' npm packages.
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
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "setup: installing ${missing[*]}"
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[[ ${1-test} == test ]] || exit 0

# npm: some builds of nodejs carry it, Debian's comes as a package of its own.
if ! command -v npm >/dev/null; then
    echo "setup: installing npm"
    $sudo apt-get install -y -qq --no-install-recommends npm
fi
# The browser tests' npm packages (puppeteer-core, which drives the system's
# Chromium and downloads no browser), exactly as the committed lock file says.
web_tests=$here/../tests/web
if [[ ! -d $web_tests/node_modules || $web_tests/package-lock.json -nt $web_tests/node_modules ]]; then
    echo "setup: installing the browser tests' npm packages"
    (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
fi
