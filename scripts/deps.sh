#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Installs what building, playing and testing pmSkreel need on Debian 12.
#
#   scripts/deps.sh                          the project's own packages
#   scripts/deps.sh [--no-recommends] PKG... these, for a script that needs more
set -euo pipefail
options=()
if [ "${1:-}" = "--no-recommends" ]; then
  options=(--no-install-recommends)
  shift
fi
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-dejavu-core
  fonts-droid-fallback
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick desktop-file-utils appstream
  clang libclang-rt-14-dev clang-format
  libxtst-dev libxdamage-dev
  libx11-dev
  openbox
  libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev libpqxx-dev libseccomp-dev postgresql
)
[ $# -eq 0 ] || packages=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}" >&2
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${options[@]}" "${missing[@]}" >&2
fi
