#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The metainfo that software centres list the game by passes appstreamcli
# without an error or a warning, and its screenshot is the picture the
# build took, at the size the metainfo gives. Skipped where appstreamcli or
# ImageMagick is not installed (scripts/test.sh installs both).
#
#   metainfo_test.sh METAINFO SCREENSHOT
set -euo pipefail
metainfo="$1"
shot="$2"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for program in appstreamcli identify; do
  if ! command -v "$program" >/dev/null; then
    echo "skipped: $program is not installed (Debian: appstream, imagemagick)" >&2
    exit 77
  fi
done
# --no-net: the screenshot is published with the release, after the build.
report=$(appstreamcli validate --no-net --explain "$metainfo" 2>&1) || fail "appstreamcli refuses it: $report"
! grep -E '^(E|W):' <<<"$report" || fail "appstreamcli warns: $report"

field() { sed -n "s|.*<$1[^>]*>\\(.*\\)</$1>.*|\\1|p" "$metainfo" | head -n 1; }
[ "$(field launchable)" = "$(field id).desktop" ] || fail "the menu entry $(field launchable) is not named after the id $(field id)"
size=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*|\1x\2|p' "$metainfo")
[ "$(identify -format '%m %wx%h' "$shot")" = "PNG $size" ] ||
  fail "the screenshot is $(identify -format '%m %wx%h' "$shot"), the metainfo says $size"
# A board in play: the status line and far more than a blank window's colours.
colours=$(identify -format '%k' "$shot")
[ "$colours" -ge 8 ] || fail "the screenshot has only $colours colours"
echo "metainfo: all checks passed"
