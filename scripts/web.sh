#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Builds the browser page into build-web/page/ and serves it on 127.0.0.1.
#   scripts/web.sh [--port N] [--build-only]
# Installs what is missing (Debian 12 packages), builds the build-time tools
# natively into build-web/host/, the page with Debian's Emscripten into
# build-web/, and unless told to build only, serves the page's folder (port
# 8000 unless given) until interrupted.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
port=8000
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --build-only) serve=0; shift ;;
    *) echo "usage: scripts/web.sh [--port N] [--build-only]" >&2; exit 2 ;;
  esac
done
case "$port" in '' | *[!0-9]*) echo "web.sh: not a port: $port" >&2; exit 2 ;; esac

"$root/scripts/deps.sh"
"$root/scripts/deps.sh" --no-recommends emscripten node-acorn python3
# Emscripten's JavaScript tools need acorn, which Debian keeps in its own
# module folder: a Node that is not Debian's does not look there.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Debian's prebuilt system libraries sit in a cache only root may write.
# Debian freezes it (Emscripten builds nothing into it, and the newer ones
# refuse a cache of one's own that is frozen and empty): then it serves
# everybody as it is; an unfrozen one serves root, and anybody else gets a
# cache of their own, filled on the first build.
if [ ! -w /usr/share/emscripten/cache ] && [ "$(em-config FROZEN_CACHE 2>/dev/null)" != True ]; then
  export EM_CACHE="$root/build-web/emscripten-cache"
fi

jobs="$(nproc)"
[ "$jobs" -le 4 ] || jobs=4  # a shared machine: four at most
# The native build whose tools the page build runs: its own, unless
# PMSKREEL_HOST_BUILD names one already made (the test command's).
host="${PMSKREEL_HOST_BUILD:-$root/build-web/host}"
[ -f "$host/CMakeCache.txt" ] ||
  cmake -S "$root" -B "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$host" -j"$jobs" --target skreel-mkbitmaps pmskreel-bake-glyphs skreel-mkicon skreel-sim
emcmake cmake -S "$root" -B "$root/build-web" -DCMAKE_BUILD_TYPE=Release \
  -DPMSKREEL_HOST_BUILD="$host" >/dev/null
cmake --build "$root/build-web" -j"$jobs"

page="$root/build-web/page"
echo "The page: $page" >&2
[ "$serve" -eq 1 ] || exit 0
echo "Serving it on http://127.0.0.1:$port/ (Ctrl+C ends)" >&2
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page"
