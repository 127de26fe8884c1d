#!/usr/bin/env bash
# The installer on a real X display (Xvfb) through the sdl backend, driven with xdotool: the
# start dialog, the main window with its logo while the gauge runs, and the prompt for the
# second disk, each kept as a picture of the screen and checked pixel by pixel.
#
#   setup-xvfb.sh SETUP OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -ne 2 ]; then
  echo "usage: $0 SETUP OUTPUT_DIR" >&2
  exit 2
fi
if [ -z "${SETUP_XVFB_ON_DISPLAY:-}" ]; then
  SETUP_XVFB_ON_DISPLAY=1 exec "$here/../with-xvfb.sh" -s 1024x768x24 \
    bash "$here/setup-xvfb.sh" "$@"
fi
setup=$1
out=$2
. "$here/../pixel.sh"
for tool in xdotool xwd convert; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done

mkdir -p "$out"
rm -f "$out"/setup-sdl-*.png
work=$(mktemp -d)
setup_pid=""
cleanup() {
  if [ -n "$setup_pid" ] && kill -0 "$setup_pid" 2>/dev/null; then
    kill "$setup_pid"
    kill -CONT "$setup_pid" 2>/dev/null || true # in case it was stopped for a picture
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Two disks: a first one large enough for the gauge to be seen running, a small second one.
mkdir -p "$work/root" "$work/disk1" "$work/disk2"
head -c $((48 * 1024 * 1024)) /dev/urandom >"$work/disk1/TERLIX.DAT"
echo "help" >"$work/disk2/TERLIX.HLP"
printf '[Title]\nname=Vandomar Setup\nnDisks=2\nDisk=1\n[unpacked]\nfile1=TERLIX.DAT\n' \
  >"$work/disk1/setup.inf"
printf '[Title]\nDisk=2\n[unpacked]\nfile1=TERLIX.HLP\n' >"$work/disk2/setup.inf"
printf '[drives]\nA=%s\nB=%s\n' "$work/disk1" "$work/disk2" >"$work/root/platform.ini"

export WIN_BACKEND=sdl WIN_SCALE=1 WIN_ROOT="$work/root" SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
export LSAN_OPTIONS="suppressions=$here/../lsan-suppressions.txt:print_suppressions=0"
(cd "$work/disk1" && exec "$setup") >"$work/setup.log" 2>&1 &
setup_pid=$!

fail() {
  echo "FAIL: $*" >&2
  echo "--- setup said:" >&2
  cat "$work/setup.log" >&2
  exit 1
}

# shot FILE: the whole screen as a PNG (tried again while the server refuses it).
shot() {
  for _ in 1 2 3 4 5; do
    if xwd -root -silent >"$work/shot.xwd" 2>"$work/xwd.log" && [ -s "$work/shot.xwd" ]; then
      convert "xwd:$work/shot.xwd" "png:$1"
      return
    fi
    sleep 0.1
  done
  fail "xwd cannot take a picture of the screen: $(cat "$work/xwd.log")"
}
# window TITLE: the id of the visible window with that title, waiting for it to appear.
window() {
  timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}
# geometry ID: sets X, Y, WIDTH and HEIGHT of the window's content on the screen.
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
# click_in ID X Y: a click at (X, Y) of the window's content. Without a window manager the
# keyboard goes to the window under the pointer, so keys follow a click or a move into it.
click_in() {
  geometry "$1"
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}
move_into() {
  geometry "$1"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
}
# other_window TITLE ID...: a visible window with the title that is none of the IDs given.
other_window() {
  local title=$1
  shift
  for _ in $(seq 300); do
    for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
      local known=""
      for seen in "$@"; do [ "$id" = "$seen" ] && known=yes; done
      [ -z "$known" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

main=$(window "Vandomar Setup") || fail "no main window titled \"Vandomar Setup\" appeared"
start=$(window "Setup") || fail "no start dialog titled \"Setup\" appeared"
sleep 0.5
shot "$out/setup-sdl-start-dialog.png"
geometry "$start"
# The source field (9,18 dialog units) holds A:\, black text on white.
expect_pixel "$out/setup-sdl-start-dialog.png" $((X + 150)) $((Y + 40)) 255,255,255 \
  "the source field is white" || fail "start dialog"
echo "ok: the start dialog at $X, $Y is ${WIDTH} x ${HEIGHT}"

# The destination field lies at 9,46 dialog units.
click_in "$start" 100 104
xdotool key ctrl+a
xdotool type 'C:\DEST'
xdotool key Return

# While the copy runs, a picture with the bar a good part of the way: blue at a fifth of the
# gauge (it spans 14 to 284 of the main window), the window's white at its right end. The copy
# takes a fraction of a second, less than a few pictures do, so setup is stopped while each
# picture is taken and let run a few milliseconds between them.
geometry "$main"
gauge_y=$((Y + 270))
running=""
for _ in $(seq 1000); do
  kill -STOP "$setup_pid"
  shot "$work/copying.png"
  left=$(pixel "$work/copying.png" $((X + 70)) "$gauge_y")
  right=$(pixel "$work/copying.png" $((X + 280)) "$gauge_y")
  kill -CONT "$setup_pid"
  if [ "$left" = "0,0,255" ] && [ "$right" = "255,255,255" ]; then
    running=yes
    cp "$work/copying.png" "$out/setup-sdl-copying.png"
    break
  fi
  [ "$right" = "0,0,255" ] && break # the bar is already full: it ran past
  sleep 0.003
done
[ -n "$running" ] || fail "no picture showed the gauge part of the way (left $left, right $right)"
echo "ok: the gauge runs (blue at its start, white at its end)"
# The logo's title band: navy and blue dithered, the title in white.
[ "$(brightest "$out/setup-sdl-copying.png" $((X + 60)) $((Y + 20)) 200 40)" -eq 255 ] ||
  fail "no white title in the logo's band"
echo "ok: the logo is drawn"

disk=$(window "Insert Disk") || fail "no disk prompt appeared"
sleep 0.3
shot "$out/setup-sdl-disk-prompt.png"
echo "ok: the disk prompt came"
click_in "$disk" 100 54
xdotool key ctrl+a
xdotool type 'B:\'
xdotool key Return

ask=$(other_window "Vandomar Setup" "$main") || fail "no question about Program Manager came"
move_into "$ask"
xdotool key Escape  # No
done_box=$(other_window "Vandomar Setup" "$main" "$ask") || fail "no completion message came"
shot "$out/setup-sdl-complete.png"
move_into "$done_box"
xdotool key Return
for _ in $(seq 300); do
  kill -0 "$setup_pid" 2>/dev/null || break
  sleep 0.1
done
status=0
wait "$setup_pid" || status=$?
setup_pid=""
[ "$status" -eq 0 ] || fail "setup ended with $status"
dest="$work/root/drive_c/DEST"
cmp -s "$work/disk1/TERLIX.DAT" "$dest/TERLIX.DAT" || fail "TERLIX.DAT was not copied whole"
cmp -s "$work/disk2/TERLIX.HLP" "$dest/TERLIX.HLP" || fail "TERLIX.HLP was not copied"
echo "ok: both disks installed; pictures in $out/setup-sdl-*.png"
