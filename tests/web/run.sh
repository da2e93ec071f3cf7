#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The browser page's tests: builds the page (scripts/web.sh --build-only),
# installs Debian's Chromium and Firefox ESR and the test's npm packages
# when missing, and drives the page headless beside skreel-sim, in each of
# the two browsers.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
# The test command's native build has the tools the page build runs.
host="$root/build-web/host"
[ -f "$root/build/CMakeCache.txt" ] && host="$root/build"
PMSKREEL_HOST_BUILD="$host" "$root/scripts/web.sh" --build-only
missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v firefox-esr >/dev/null || missing+=(firefox-esr)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}" >&2
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
(cd "$here" && npm ci --no-audit --no-fund --silent)
status=0
for browser in chromium firefox; do
  tests=(page_test phone_page_test replay_page_test)
  # The crash of a tab is asked of Chromium's own protocol.
  [ "$browser" = chromium ] && tests+=(records_page_test)
  for test in "${tests[@]}"; do
    echo "== $test in $browser" >&2
    # Bounded: a page that hangs fails its test instead of holding up the run.
    PMSKREEL_BROWSER=$browser timeout 900 node "$here/$test.mjs" "$root/build-web/page" "$host/skreel-sim" || status=1
  done
done
# Firefox with a touch screen, for the cases played by touch.
echo "== phone_page_test in firefox, by touch" >&2
PMSKREEL_BROWSER=firefox PMSKREEL_TOUCH=1 timeout 900 node "$here/phone_page_test.mjs" "$root/build-web/page" \
  "$host/skreel-sim" || status=1
exit $status
