#!/bin/sh
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Runs a command in DIR after putting a file-system fault under it, in a
# mount namespace of its own so that nothing outside sees the mount:
#
#   in_mount.sh read-only|full DIR KEEP COMMAND...
#
# read-only  DIR is bound onto itself read-only
# full       DIR becomes a small memory disk holding what DIR held, filled
#            up to the last block
# What the command leaves in DIR is copied to KEEP, since the mount, and
# with it the evidence, goes when the namespace ends. The exit status is
# the command's; 97 says the fault could not be made here.
#
# As root it needs only a mount namespace; otherwise it maps the user to
# root in a user namespace, which some systems forbid.
set -eu
if [ "${SKREEL_IN_NAMESPACE:-}" != 1 ]; then
  namespace="--mount"
  [ "$(id -u)" -eq 0 ] || namespace="--mount --map-root-user"
  # shellcheck disable=SC2086
  unshare $namespace true 2>/dev/null || exit 97
  # shellcheck disable=SC2086
  SKREEL_IN_NAMESPACE=1 exec unshare $namespace sh "$0" "$@"
fi
kind="$1"
dir="$2"
keep="$3"
shift 3
case "$kind" in
  read-only)
    mount --bind "$dir" "$dir" && mount -o remount,bind,ro "$dir" "$dir" || exit 97
    ;;
  full)
    stash=$(mktemp -d)
    cp -a --no-preserve=ownership "$dir/." "$stash"
    mount -t tmpfs -o size=64k,nr_inodes=64 skreel-full "$dir" || exit 97
    cp -a --no-preserve=ownership "$stash/." "$dir"
    rm -rf "$stash"
    dd if=/dev/zero of="$dir/filler" bs=1024 2>/dev/null || true
    ;;
  *)
    echo "in_mount.sh: unknown fault $kind" >&2
    exit 2
    ;;
esac
status=0
(cd "$dir" && "$@") || status=$?
mkdir -p "$keep"
cp -a --no-preserve=ownership "$dir/." "$keep"
exit $status
