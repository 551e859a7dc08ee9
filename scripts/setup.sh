#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are missing,
# and the browser tests' npm packages. Quiet and quick when everything is there
# already.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(grep -Ev '^\s*(#|$)' "$here/packages.txt")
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
