#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# An install into a staging folder holds exactly what a desktop needs (the
# game and its launcher on the path, a valid menu entry among the games
# that runs the launcher by its path, the metainfo, the icon in the sizes
# desktops ask for, the man pages, README and LICENSE), and the installed
# game keeps its scores where a player expects them.
#
#   install_test.sh BUILD_DIR ICON_ART SKREEL_MKICON WORK_DIR
set -euo pipefail
build="$1"
art="$2"
mkicon="$3"
work="$4"
rm -rf "$work"
mkdir -p "$work"
# The sizes software centres and desktops ask for.
ICON_SIZES="16 24 32 48 64 128 256 512"
stage="$work/stage"
root="$stage/usr"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$work/install.log" ||
  fail "cmake --install failed: $(cat "$work/install.log")"

# ---- Exactly these files, nothing of the build or the tests --------------------
expected="bin/pmskreel
bin/pmskreel-launch
share/applications/io.github.pmskreel.pmskreel.desktop
share/doc/pmskreel/LICENSE
share/doc/pmskreel/README.md
$(for size in $ICON_SIZES; do echo "share/icons/hicolor/${size}x$size/apps/pmskreel.png"; done | LC_ALL=C sort)
share/man/man6/pmskreel-launch.6
share/man/man6/pmskreel.6
share/metainfo/io.github.pmskreel.pmskreel.metainfo.xml"
installed=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed files differ: $(diff <(echo "$expected") <(echo "$installed") || true)"
for program in pmskreel pmskreel-launch; do
  [ -x "$root/bin/$program" ] || fail "bin/$program is not executable"
done

# ---- The menu entry ---------------------------------------------------------------
entry="$root/share/applications/io.github.pmskreel.pmskreel.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses the entry"
key() { sed -n "s/^$1=//p" "$entry"; }
case ";$(key Categories)" in
  *";Game;"*) ;;
  *) fail "the entry is not in the Games category: $(key Categories)" ;;
esac
[ "$(key Type)" = Application ] || fail "the entry is not an application"
[ "$(key Icon)" = pmskreel ] || fail "the entry's icon is $(key Icon), not the installed pmskreel"
# The launcher by its absolute installed path, so that no PATH is needed.
read -r -a menu_command <<<"$(key Exec)"
[ "${menu_command[0]}" = /usr/bin/pmskreel-launch ] && [ "$(key TryExec)" = "${menu_command[0]}" ] ||
  fail "the entry runs ${menu_command[0]}, not the installed launcher /usr/bin/pmskreel-launch"
menu_command[0]="$stage${menu_command[0]}"

# ---- The icons: the game's icon, pixel for pixel, at whole-number scales ------------
# The reference is drawn here straight from the icon's art grid, independent
# of the encoder, the stand-in's decoder and the icon tool.
reference="$work/icon-reference.txt"
awk '
  BEGIN {
    split("k 0,0,0 B 0,0,128 G 0,128,0 C 0,128,128 R 128,0,0 M 128,0,128 Y 128,128,0 d 128,128,128 " \
          ". 204,204,204 b 0,0,255 g 0,255,0 c 0,255,255 r 255,0,0 m 255,0,255 y 255,255,0 w 255,255,255", f, " ")
    for (i = 1; i < 32; i += 2) rgb[f[i]] = f[i + 1]
    print "# ImageMagick pixel enumeration: 32,32,255,srgba"
  }
  /^#/ { next }
  {
    for (x = 0; x < 32; x++) {
      c = substr($0, x + 1, 1)
      printf "%d,%d: (%s)\n", x, y, c == "-" ? "0,0,0,0" : rgb[c] ",255"
    }
    y++
  }' "$art" >"$reference"
convert "txt:$reference" "$work/icon-reference.png"
icons="$root/share/icons/hicolor"
for size in $ICON_SIZES; do
  icon="$icons/${size}x${size}/apps/pmskreel.png"
  # ImageMagick 7 follows the channels with their count ("srgba 4.0").
  channels="$(identify -format '%[channels]' "$icon")"
  seen="$(identify -format '%m %w %h' "$icon") ${channels%% *}"
  [ "$seen" = "PNG $size $size srgba" ] || fail "the $size-pixel icon is $seen"
  # The largest whole-number scale that fits, or every second pixel below
  # the icon's own size (the first of each pair), centred on a transparent
  # square.
  percent=$((size >= 32 ? size / 32 * 100 : 50))
  convert "$work/icon-reference.png" -define sample:offset=25 -sample "$percent%" -background none -gravity center \
    -extent "${size}x$size" "$work/expected-$size.png"
  differing=$(compare -metric AE "$work/expected-$size.png" "$icon" null: 2>&1 || true)
  [ "$differing" = 0 ] || fail "$differing pixels of the $size-pixel icon differ from the icon's art"
done

for size in 0 8 15 33 44 2056 4096 ten ""; do
  status=0
  "$mkicon" "$size" "$work/refused.png" 2>"$work/refused.err" || status=$?
  [ "$status" -eq 2 ] && [ ! -e "$work/refused.png" ] && grep -q "multiple of 8 from 16 to 2048" "$work/refused.err" ||
    fail "skreel-mkicon took the size '$size' (status $status)"
done

# ---- The man page ---------------------------------------------------------------------
page="$root/share/man/man6/pmskreel.6"
warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff cannot format the man page"
[ -z "$warnings" ] || fail "the man page has formatting problems: $warnings"
MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "pmskreel.*trap the Skreels" ||
  fail "the man page has no NAME line"
[ "$(readlink "$root/share/man/man6/pmskreel-launch.6")" = pmskreel.6 ] ||
  fail "the launcher's man page is not the game's"

# ---- The documents: what the About box points to, and the licence ------------------
for doc in README.md LICENSE; do
  cmp -s "$root/share/doc/pmskreel/$doc" "$(dirname "$art")/../../$doc" || fail "the installed $doc is not the game's"
done

# ---- Where the scores go ------------------------------------------------------------
# Without a display the game cannot start, and still saves its scores on
# the way out: where the file appears shows where the game ran.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME SDL_VIDEODRIVER=skreel-no-such-driver)
run_game() {  # directory, then the command and its environment
  local dir="$1"
  shift
  mkdir -p "$dir"
  (cd "$dir" && timeout 30 "${no_display[@]}" "$@" >/dev/null 2>&1) || [ $? -eq 1 ] ||
    fail "$* did not end as a failed start-up does"
}
empty_scores() { [ "$(stat -c %s "$1" 2>/dev/null)" = 2640 ]; }
private() { [ "$(stat -c %a "$1")" = 700 ]; }

# From a terminal: the current directory, and nowhere else.
run_game "$work/terminal" HOME="$work/home-1" "$root/bin/pmskreel"
empty_scores "$work/terminal/pmSkreel.Scr" || fail "the game run from a terminal left no score file there"
[ ! -e "$work/home-1/.local/share/pmskreel" ] || fail "the game run from a terminal made a data folder"

# From the menu entry's command: the player's data folder,
# made private when it is created.
run_game "$work/desktop" HOME="$work/home-2" "${menu_command[@]}"
folder="$work/home-2/.local/share/pmskreel"
empty_scores "$folder/pmSkreel.Scr" || fail "the menu entry left no score file in $folder"
private "$folder" || fail "the new data folder is readable by others ($(stat -c %a "$folder"))"
[ ! -e "$work/desktop/pmSkreel.Scr" ] || fail "the menu entry wrote into the directory it was started in"

# XDG_DATA_HOME, when it is an absolute path; a relative one is ignored.
run_game "$work/desktop" HOME="$work/home-3" XDG_DATA_HOME="$work/data" "$root/bin/pmskreel-launch"
empty_scores "$work/data/pmskreel/pmSkreel.Scr" || fail "XDG_DATA_HOME was not used"
run_game "$work/desktop" HOME="$work/home-4" XDG_DATA_HOME=relative/data "$root/bin/pmskreel-launch"
empty_scores "$work/home-4/.local/share/pmskreel/pmSkreel.Scr" || fail "a relative XDG_DATA_HOME was not ignored"
[ ! -e "$work/desktop/relative" ] || fail "a relative XDG_DATA_HOME was used"

# An existing folder and score file are the player's: kept as they are.
scores="$work/data/pmskreel/pmSkreel.Scr"
{
  printf '7 Ann Lee\r\n'
  for _ in $(seq 659); do printf '0 \r\n'; done
} >"$scores"
chmod 755 "$work/data/pmskreel"
cp "$scores" "$work/scores-before"
run_game "$work/desktop" HOME="$work/home-5" XDG_DATA_HOME="$work/data" "$root/bin/pmskreel-launch"
cmp -s "$scores" "$work/scores-before" || fail "the launcher lost the scores in an existing folder"
[ "$(stat -c %a "$work/data/pmskreel")" = 755 ] || fail "the launcher changed an existing folder's rights"

status=0
env -u HOME -u XDG_DATA_HOME "$root/bin/pmskreel-launch" 2>"$work/no-home.err" || status=$?
[ "$status" -ne 0 ] && grep -q "no place for the scores" "$work/no-home.err" ||
  fail "without HOME or XDG_DATA_HOME the launcher did not refuse clearly"
echo "install: all checks passed"
