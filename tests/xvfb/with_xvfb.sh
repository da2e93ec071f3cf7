#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Runs a command under an Xvfb of its own, stopped when the command ends.
#
#   with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND...
#
# The server chooses its display number itself (-displayfd): it takes one
# that is free at the moment it listens and tells which. A number guessed
# beforehand (xvfb-run -a) can be taken by another X server starting at the
# same moment, and a chroot shares the machine's abstract X sockets, so
# only the server itself can tell which number is free.
set -euo pipefail
screen="$1"
shift
exec {numbers}< <(exec Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>&1 >/dev/null 2>&1)
server=$!
stop_server() {
  kill "$server" 2>/dev/null && wait "$server" 2>/dev/null || true
}
trap stop_server EXIT
number=""
read -r -t 60 -u "$numbers" number || true
exec {numbers}<&-
if [ -z "$number" ]; then
  echo "with_xvfb: Xvfb gave no display number (try: Xvfb -displayfd 1 -screen 0 $screen)" >&2
  exit 1
fi
status=0
DISPLAY=":$number" "$@" || status=$?
stop_server
trap - EXIT
exit $status
