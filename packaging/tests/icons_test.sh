#!/usr/bin/env bash
# The committed icons are what scripts/make-icons.sh draws from the game today:
# a change to the game's pictures or to the script shows here until the icons
# are made again.
#   icons_test.sh DRELK-REPLAY WORK_DIR
set -uo pipefail
replay=$1
work=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
committed=$root/packaging/icons
fail() {
    echo "icons test: $*" >&2
    exit 1
}

rm -rf "$work"
"$root/scripts/make-icons.sh" "$replay" "$work" || fail "make-icons.sh failed"
made=$(cd "$work" && find . -type f | sort)
[[ $made == "$(cd "$committed" && find . -type f | sort)" ]] ||
    fail "the script makes other files than packaging/icons holds:
$made"
for file in $made; do
    if [[ $file == *.png ]]; then
        # The same pixels, whatever the encoder's choices.
        differ=$(compare -metric AE "$work/$file" "$committed/$file" null: 2>&1)
        [[ $differ == 0 ]] || fail "$file: $differ pixels differ (run scripts/make-icons.sh)"
    else
        cmp -s "$work/$file" "$committed/$file" || fail "$file differs (run scripts/make-icons.sh)"
    fi
done
echo "icons test: $(wc -w <<<"$made") files as the script makes them"
