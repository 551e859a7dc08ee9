#!/usr/bin/env bash
# `make package` from a built tree: the .deb and the .tar.gz carry the version
# in their names; the .deb's control data names the package, its version and
# the SDL2 libraries it needs (computed from the programs), it holds the
# programs, the desktop entry, the icons, the metainfo and the manual pages;
# lintian finds no error in it, and the desktop entry and the metainfo pass
# their validators.
#   package_test.sh BUILD_DIR VERSION WORK_DIR
set -uo pipefail
build=$1
version=$2
work=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() {
    echo "package test: $*" >&2
    exit 1
}

rm -rf "$work" && mkdir -p "$work"
"$root/scripts/package-linux.sh" "$build" "$work" >/dev/null || fail "package-linux.sh failed"
deb=$work/drelk_${version}_amd64.deb
tarball=$work/drelk-$version-linux-x86_64.tar.gz
[[ -f $deb && -f $tarball ]] || fail "expected $(basename "$deb") and $(basename "$tarball"), made: $(ls "$work")"

info=$(dpkg-deb --info "$deb") || fail "dpkg-deb --info failed"
for line in "Package: drelk" "Version: $version" "Architecture: amd64"; do
    grep -qxF " $line" <<<"$info" || fail "the control data lacks '$line':
$info"
done
grep -q '^ Depends: .*libsdl2-2\.0-0 (>= [0-9.]*).*libsdl2-ttf' <<<"$info" ||
    fail "the dependencies do not name the SDL2 libraries:
$info"
! grep -q '^ Depends: .*mixer' <<<"$info" || fail "the package depends on a mixer library the game does not use:
$info"

dpkg-deb --contents "$deb" | awk '{ print $6 }' >"$work/contents"
tar tzf "$tarball" | sed 's|^[^/]*/|./usr/|' >"$work/tar_contents"
for path in bin/drelk bin/drelk-replay bin/tovi-play share/applications/org.example.drelk.desktop \
    share/metainfo/org.example.drelk.metainfo.xml share/icons/hicolor/16x16/apps/drelk.png \
    share/icons/hicolor/48x48/apps/drelk.png share/icons/hicolor/256x256/apps/drelk.png \
    share/icons/hicolor/scalable/apps/drelk.svg share/man/man6/drelk.6.gz \
    share/man/man1/drelk-replay.1.gz share/man/man1/tovi-play.1.gz share/doc/drelk/copyright; do
    grep -qxF "./usr/$path" "$work/contents" || fail "the .deb lacks /usr/$path"
    grep -qxF "./usr/$path" "$work/tar_contents" || fail "the .tar.gz lacks $path"
done

# lintian's exit status is not zero when it finds an error.
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian:
$(grep -v 'root privileges' "$work/lintian.log")"

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/"*.desktop || fail "desktop-file-validate rejects the entry"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/"*.xml >"$work/appstream.log" ||
    fail "appstreamcli rejects the metainfo: $(cat "$work/appstream.log")"
echo "package test: $(basename "$deb") and $(basename "$tarball") checked; lintian and the validators pass"
