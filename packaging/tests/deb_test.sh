#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The Debian package from end to end, on this machine (Debian 12 or 13, as
# root or with sudo): installs the build dependencies, builds
# pmskreel_1.00-1_amd64.deb with dpkg-buildpackage from a copy of the tree
# (the headless suite runs in the build), requires lintian to report
# nothing, installs it with apt-get, checks its files, runs the package's
# autopkgtest on it (the installed game from its menu entry under Xvfb: its
# window and its score file; a scripted game), and removes the package
# again.
#
#   packaging/tests/deb_test.sh [WORK_DIR]     (default build-deb/)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="${1:-$root/build-deb}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
version="1.00-1"
deb="$work/pmskreel_${version}_$(dpkg --print-architecture).deb"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if dpkg-query -W -f='${Status}' pmskreel 2>/dev/null | grep -q "install ok installed"; then
  fail "pmskreel is installed already; this test installs and removes its own"
fi

echo "== build dependencies" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq dpkg-dev debhelper lintian autopkgtest \
  xvfb xdotool x11-utils desktop-file-utils appstream >&2
DEBIAN_FRONTEND=noninteractive $sudo apt-get build-dep -y -qq "$root" >&2

echo "== dpkg-buildpackage" >&2
# A copy, as dpkg-buildpackage writes its results beside the tree it builds.
rm -rf "$work"
src="$work/pmskreel-1.00"
mkdir -p "$src"
tar -C "$root" --exclude='./build*' --exclude=./.git --exclude=./obj-\* -cf - . | tar -C "$src" -xf -
(cd "$src" && dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1 || {
  # The failed tests' own output first, where the suite failed.
  grep -E -A25 '\*\*\*(Failed|Timeout|Exception)' "$work/build.log" | head -n 80 >&2 || true
  fail "dpkg-buildpackage failed: $(tail -n 30 "$work/build.log")"
}
[ -f "$deb" ] || fail "no $deb"

echo "== lintian" >&2
lintian --pedantic --info "$work/pmskreel_${version}_$(dpkg --print-architecture).changes" >"$work/lintian.log" 2>&1 ||
  fail "lintian failed: $(cat "$work/lintian.log")"
! grep -E '^[EWIPX]:' "$work/lintian.log" || fail "lintian reports tags"

echo "== install" >&2
trap '$sudo dpkg --purge pmskreel >/dev/null 2>&1 || true' EXIT
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" >&2
[ -x /usr/games/pmskreel ] && [ -x /usr/games/pmskreel-launch ] || fail "the game is not in /usr/games"
entry=/usr/share/applications/io.github.pmskreel.pmskreel.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate refuses the installed entry"
appstreamcli validate --no-net /usr/share/metainfo/io.github.pmskreel.pmskreel.metainfo.xml >&2 ||
  fail "appstreamcli refuses the installed metainfo"
[ "$(sed -n 's/^Exec=//p' "$entry")" = /usr/games/pmskreel-launch ] || fail "the menu entry does not run /usr/games/pmskreel-launch"
dpkg-query -W -f='${Depends}' pmskreel | grep -q fonts-dejavu-core || fail "the font package is not a dependency"

echo "== autopkgtest" >&2
(cd "$src" && debian/rules clean) >>"$work/build.log" 2>&1
$sudo autopkgtest "$deb" "$src" -- null >"$work/autopkgtest.log" 2>&1 ||
  fail "autopkgtest failed: $(tail -n 40 "$work/autopkgtest.log")"

echo "== remove" >&2
$sudo dpkg --purge pmskreel >&2
[ ! -e /usr/games/pmskreel ] && [ ! -e "$entry" ] || fail "removing the package left its files"
trap - EXIT
echo "deb: built, lintian-clean, installed, played and removed: $deb"
