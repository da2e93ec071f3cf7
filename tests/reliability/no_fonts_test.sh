#!/bin/sh
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The game on a system without a single font: it says so in one line on
# standard error, ends with status 1 and still saves the scores. The fonts
# are hidden in a mount namespace of the test's own (an empty memory disk
# over every font folder, an empty fontconfig setup).
#
#   no_fonts_test.sh PMSKREEL WORK_DIR
# Exit 77 (skipped) where no mount namespace can be had.
set -eu
program="$1"
work="$2"
if [ "${SKREEL_IN_NAMESPACE:-}" != 1 ]; then
  namespace="--mount"
  [ "$(id -u)" -eq 0 ] || namespace="--mount --map-root-user"
  # shellcheck disable=SC2086
  unshare $namespace true 2>/dev/null || exit 77
  # shellcheck disable=SC2086
  SKREEL_IN_NAMESPACE=1 exec unshare $namespace sh "$0" "$@"
fi
for fonts in /usr/share/fonts /usr/local/share/fonts; do
  [ ! -d "$fonts" ] || mount -t tmpfs none "$fonts"
done
rm -rf "$work"
mkdir -p "$work/home"
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$work/fonts.conf"
for line in $(seq 660); do
  if [ "$line" -eq 1 ]; then printf '4 Kim\r\n'; else printf '0 \r\n'; fi
done >"$work/pmSkreel.Scr"
cp "$work/pmSkreel.Scr" "$work/before.Scr"
status=0
(cd "$work" && HOME="$work/home" XDG_DATA_HOME="$work/home" FONTCONFIG_FILE="$work/fonts.conf" \
  DISPLAY=:65533 "$program" 2>"$work/err") || status=$?
fail() {
  echo "FAIL: $*" >&2
  cat "$work/err" >&2
  exit 1
}
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error"
grep -q '^Error Msg: No font: ' "$work/err" || fail "the line does not say that no font was found"
cmp -s "$work/before.Scr" "$work/pmSkreel.Scr" || fail "the scores did not come back unchanged"
echo "no fonts: one line, status 1, scores saved"
