#!/usr/bin/env bash
# The installer on a real X display (Xvfb) through the sdl backend, driven with xdotool: the
# start dialog, the main window with its logo while the gauge runs, and the prompt for the
# second disk, each kept as a picture of the screen and checked pixel by pixel.
#
#   setup-xvfb.sh SETUP OUTPUT_DIR
e2e=$(cd "$(dirname "$0")/.." && pwd)
. "$e2e/support/preamble.sh"
e2e_usage 2 "SETUP OUTPUT_DIR" "$@"
e2e_on_display 1024x768x24 "$@"
setup=$1
out=$2
e2e_need xdotool xwd convert

mkdir -p "$out"
rm -f "$out"/setup-sdl-*.png
e2e_workspace sdl
setup_pid=""
e2e_stop_at_exit setup_pid
# The disks, and the folders for the menu entries, lie beside the platform root.
work="$root/setup"
export WIN_ROOT="$work/root" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"

# Two disks: a first one large enough for the gauge to be seen running, a small second one.
mkdir -p "$work/root" "$work/disk1" "$work/disk2"
head -c $((48 * 1024 * 1024)) /dev/urandom >"$work/disk1/TERLIX.DAT"
echo "help" >"$work/disk2/TERLIX.HLP"
printf '[Title]\nname=Vandomar Setup\nnDisks=2\nDisk=1\n[unpacked]\nfile1=TERLIX.DAT\n' \
  >"$work/disk1/setup.inf"
printf '[Title]\nDisk=2\n[unpacked]\nfile1=TERLIX.HLP\n' >"$work/disk2/setup.inf"
printf '[drives]\nA=%s\nB=%s\n' "$work/disk1" "$work/disk2" >"$work/root/platform.ini"

e2e_log "$work/setup.log" "setup"
(cd "$work/disk1" && exec "$setup") >"$work/setup.log" 2>&1 &
setup_pid=$!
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

main=$(window_titled "Vandomar Setup")
start=$(window_titled Setup)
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

disk=$(window_titled "Insert Disk")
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
