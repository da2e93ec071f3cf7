#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The programs that open no window load no window-system library: the real
# displays are leaves that only pmskreel links, so a layer below it that
# linked SDL or X again would show here.
#
# usage: no_window_libraries_test.sh PROGRAM...
set -euo pipefail
status=0
for program in "$@"; do
    libraries="$(ldd "$program")"
    if [ -z "$libraries" ]; then
        echo "ldd lists nothing for $program" >&2
        status=1
    fi
    if grep -E 'lib(SDL2|X11|xcb|wayland-client|Xext)[-.]' <<<"$libraries" >&2; then
        echo "$program loads a window-system library (above)" >&2
        status=1
    fi
done
exit $status
