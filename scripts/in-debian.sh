#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Runs a command in a clean, minimal Debian system, as a new user would:
# from a fresh copy of this tree in the home of a user with sudo, with
# nothing installed beyond Debian's minimal system, sudo and git.
#
#   scripts/in-debian.sh RELEASE COMMAND...     e.g. 13 ./scripts/test.sh
#
# RELEASE is 12 (bookworm), 13 (trixie) or a codename. Needs root on a
# Debian-like machine with mmdebstrap. The minimal system is made once into
# $PMSKREEL_DEBIAN_CACHE (default ~/.cache/pmskreel-debian) and never
# changed afterwards: each run writes into a layer of its own above it,
# thrown away at the end, so every run starts from nothing. Only the
# downloaded packages are kept between runs, to spare the mirror.
set -euo pipefail

# All of it in one function, read whole before it runs: the script may be
# edited while a long run goes on.
main() {
  if [ $# -lt 2 ]; then
    echo "usage: $0 RELEASE COMMAND..." >&2
    exit 2
  fi
  release="$1"
  shift
  case "$release" in
    12) suite=bookworm ;;
    13) suite=trixie ;;
    *) suite="$release" ;;
  esac
  [ "$(id -u)" -eq 0 ] || { echo "in-debian: needs root (mounts, pivot_root)" >&2; exit 2; }
  command -v mmdebstrap >/dev/null || { echo "in-debian: needs mmdebstrap (apt-get install mmdebstrap)" >&2; exit 2; }
  tree="$(cd "$(dirname "$0")/.." && pwd)"
  cache="${PMSKREEL_DEBIAN_CACHE:-$HOME/.cache/pmskreel-debian}"
  mirror="${PMSKREEL_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
  base="$cache/$suite"
  mkdir -p "$cache"

  # The minimal system, made once; two runs starting together make it once.
  exec 9>"$cache/$suite.lock"
  flock 9
  if [ ! -d "$base" ]; then
    echo "in-debian: making a minimal $suite system in $base" >&2
    rm -rf "$base.new"
    mmdebstrap --variant=minbase --include=sudo,git,ca-certificates \
      "$suite" "$base.new" "$mirror" >&2
    mv "$base.new" "$base"
  fi
  flock -u 9

  # Everything below runs in a mount namespace of its own: its mounts are
  # gone when it ends, however it ends; the trap also unmounts them in order
  # and removes the run's layer.
  if [ -z "${PMSKREEL_IN_DEBIAN_NS:-}" ]; then
    PMSKREEL_IN_DEBIAN_NS=1 exec unshare --mount --propagation private "$0" "$release" "$@"
  fi

  run="$(mktemp -d "$cache/run-$suite.XXXXXX")"
  root="$run/root"
  cleanup() {
    local status=$?
    # Innermost first; lazily, so that a process left behind cannot keep
    # the layer from being removed.
    findmnt -rn -o TARGET | grep -F "$root" | sort -r | while read -r m; do
      umount -l "$m" 2>/dev/null || true
    done
    (flock 9 && find "$run/archives" -maxdepth 1 -name '*.deb' -exec cp -n -t "$cache/$suite-archives" {} +) \
      9>"$cache/$suite.lock" 2>/dev/null || true
    rm -rf "$run"
    exit $status
  }
  trap cleanup EXIT INT TERM HUP
  mkdir -p "$root" "$run/upper" "$run/work" "$cache/$suite-archives"
  mount -t overlay overlay -o "lowerdir=$base,upperdir=$run/upper,workdir=$run/work" "$root"
  # Its root a mount point of its own, so that `unshare --mount` (which makes
  # the mounts of / private) works inside.
  mount --bind "$root" "$root"
  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys"
  mount --make-rslave "$root/sys"
  mount --rbind /dev "$root/dev"
  mount --make-rslave "$root/dev"
  mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
  # Without nosuid and nodev: inside a user namespace those flags are locked,
  # and Debian 12's mount cannot remount a bind of such a folder read-only
  # (the save-fault tests make one).
  mount -t tmpfs -o mode=1777,size=8g tmp "$root/tmp"
  # The packages downloaded before, below a layer of the run's own: runs at
  # the same time do not share apt's lock on them; the new ones join the
  # cache at the end.
  mkdir -p "$run/archives" "$run/archives-work"
  mount -t overlay overlay \
    -o "lowerdir=$cache/$suite-archives,upperdir=$run/archives,workdir=$run/archives-work" \
    "$root/var/cache/apt/archives"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  cp /etc/hosts "$root/etc/hosts"
  # The certificate authorities this machine's administrator added to its
  # trust (a network that inspects TLS has one): a system on this machine's
  # network needs them as well, for npm's downloads.
  if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
    cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
    chroot "$root" update-ca-certificates >/dev/null 2>&1
  fi

  # A new user, with sudo as a desktop's first user has it.
  user=player
  chroot "$root" useradd -m -s /bin/bash "$user"
  echo "$user ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
  chmod 440 "$root/etc/sudoers.d/$user"

  # A clean copy of the tree: the files git knows of (committed or not,
  # untracked ones too unless ignored), as one commit, as a clone would be.
  home="$root/home/$user"
  copy="$home/pmskreel"
  mkdir -p "$copy"
  (cd "$tree" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ ! -e "$file" ] || printf '%s\0' "$file"; done) |
    tar -C "$tree" --null -T - -cf - | tar -C "$copy" -xf -
  chroot "$root" chown -R "$user:$user" "/home/$user"
  chroot "$root" runuser -u "$user" -- sh -c \
    'cd ~/pmskreel && git init -q && git add -A && git -c user.name=player -c user.email=player@localhost commit -q -m copy'

  echo "in-debian: $suite, $(nproc) cores: $*" >&2
  started=$(date +%s)
  status=0
  # The command's root is made the root of a mount namespace (pivot_root), not
  # a chroot: a chrooted process may not make user namespaces, which the
  # tests that hide files from the game make (unshare --map-root-user). In a
  # process namespace of its own, too: whatever it leaves running ends
  # with it.
  mkdir -p "$root/.host"
  unshare --mount --propagation private --pid --fork sh -c '
    cd "$1" && pivot_root . .host && cd / && umount -l /.host && mount -t proc proc /proc &&
      shift && exec "$@"' \
    in-debian "$root" runuser -u "$user" -- env -i HOME="/home/$user" USER="$user" LOGNAME="$user" \
    SHELL=/bin/bash PATH=/usr/local/bin:/usr/bin:/bin:/usr/games LANG=C.UTF-8 TERM="${TERM:-dumb}" \
    bash -c 'cd ~/pmskreel && exec "$@"' in-debian "$@" || status=$?
  echo "in-debian: $suite: status $status after $(($(date +%s) - started)) s" >&2
  exit $status
}
main "$@"
