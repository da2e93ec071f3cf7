#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Installs what pmSkreel needs on Debian 12 or 13 (or a system built on
# them), with sudo when not root; nothing when all is there.
#
#   scripts/deps.sh                          what building and playing need
#   scripts/deps.sh --test                   and what the test command needs
#   scripts/deps.sh [--no-recommends] PKG... these, for a script that needs more
#
# Package names that differ between releases are chosen by asking the
# system what it offers, never by the release's name or number.
set -euo pipefail
options=()
play=(
  build-essential cmake pkg-config
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev libx11-dev libwayland-dev
  fonts-dejavu-core fonts-droid-fallback
  libcpp-httplib-dev nlohmann-json3-dev
)
test=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick desktop-file-utils appstream groff-base man-db
  clang clang-format
  libxtst-dev libxdamage-dev
  openbox
  sway grim wtype jq
  libsqlite3-dev libpqxx-dev libseccomp-dev postgresql
)
packages=("${play[@]}")
with_tests=""
case "${1:-}" in
  --test) with_tests=1; packages+=("${test[@]}"); shift ;;
  --no-recommends) options=(--no-install-recommends); shift ;;
esac
[ $# -eq 0 ] || packages=("$@")

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
updated=""
update_lists() {
  [ -z "$updated" ] || return 0
  $sudo apt-get update -qq
  updated=1
}
# Read whole before matching: with pipefail, grep -q leaving early would
# fail the writer.
installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)" = "install ok installed" ]; }
offered() {
  local policy
  policy="$(apt-cache policy "$1" 2>/dev/null || true)"
  [[ "$policy" =~ Candidate:\ [^\(] ]]
}

# The first of the names the system has installed, else the first it
# offers (reading the package lists afresh once when none is offered).
choose() {
  local name
  for name in "$@"; do
    if installed "$name"; then echo "$name"; return; fi
  done
  for _ in 1 2; do
    for name in "$@"; do
      if offered "$name"; then echo "$name"; return; fi
    done
    update_lists >&2
  done
  echo "deps.sh: the package lists offer none of: $*" >&2
  return 1
}

# The version of Debian's default clang: its package depends on clang-N.
clang_major() {
  local depends
  depends="$(dpkg-query -W -f='${Depends}' clang 2>/dev/null || true)"
  if [ -z "$depends" ]; then
    offered clang || update_lists >&2
    depends="$(apt-cache show --no-all-versions clang 2>/dev/null | sed -n 's/^Depends: //p')"
  fi
  echo "$depends" | tr ',' '\n' | sed -n 's/^ *clang-\([0-9][0-9]*\)\b.*/\1/p' | head -n 1
}

# The sanitizer runtimes: in a package of their own since clang 14, named
# after the default clang on newer systems (libclang-rt-dev) and after its
# version on older ones (libclang-rt-14-dev).
if [ -n "$with_tests" ]; then
  major="$(clang_major)"
  packages+=("$(choose libclang-rt-dev ${major:+"libclang-rt-$major-dev"})")
fi

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  update_lists
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${options[@]}" "${missing[@]}" >&2
fi
