#!/usr/bin/env bash
# Program Manager on a real X display (Xvfb) through the sdl backend, given a group of items by
# a DDE client running headless beside it: a screenshot of the whole display is kept for a
# person to look at, the group's caption colour is checked on it, and a double click with
# xdotool starts the first item.
#
#   progman-xvfb.sh PROGMAN PROGMAN_CLIENT ARG_RECORDER ICON_BMP OUTPUT_DIR
e2e=$(cd "$(dirname "$0")/.." && pwd)
. "$e2e/support/preamble.sh"
e2e_usage 5 "PROGMAN PROGMAN_CLIENT ARG_RECORDER ICON_BMP OUTPUT_DIR" "$@"
e2e_on_display 1024x768x24 "$@"
progman=$1
client=$2
recorder=$3
icon=$4
out=$5
e2e_need xdotool xwd convert

mkdir -p "$out"
e2e_workspace sdl
progman_pid=""
e2e_stop_at_exit progman_pid
# The desktop menu entries go to folders of the test's own.
mkdir -p "$root/data" "$root/config"
export XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config"
export RECORD_TO="$root/recorded.txt"

# The installed program's folder: the quiz's icon, two drawn ones, and a program that records
# how it was started.
dest="$root/drive_c/VANDOMAR"
mkdir -p "$dest"
cp "$icon" "$dest/TERLIX.BMP"
convert -size 32x32 xc:magenta -fill '#008000' -draw 'rectangle 4,4 27,27' -fill white \
  -draw 'rectangle 8,10 23,13' -draw 'rectangle 8,17 23,20' "BMP3:$dest/DATA.BMP"
convert -size 32x32 xc:magenta -fill '#C0C0C0' -draw 'rectangle 6,2 25,29' -fill black \
  -draw 'rectangle 9,7 22,8' -draw 'rectangle 9,12 22,13' -draw 'rectangle 9,17 18,18' \
  "BMP3:$dest/README.BMP"
cp "$recorder" "$dest/terlix"
cat >"$root/setup.inf" <<'INF'
[progman]
group=Vandomar Quiz
exec1=TERLIX.EXE
description1=Vandomar
icon1=TERLIX.BMP
exec2=TERLIX.EXE /check
description2=Check the Data
icon2=DATA.BMP
exec3=README.TXT
description3=Read Me
icon3=README.BMP
exec4=TERLIX.EXE /setup
description4=Quiz Settings
INF

e2e_log "$root/progman.log" "progman"

"$progman" >"$root/progman.log" 2>&1 &
progman_pid=$!
wid=$(window_titled "Program Manager")
echo "ok: Program Manager's window is up"

script_dos="Z:$(echo "$root/setup.inf" | tr / '\\')"
said=$(WIN_BACKEND=headless timeout 60 "$client" "$script_dos" 'C:\VANDOMAR\')
expected=$'CreateGroup 1\nAddItem 1 1\nAddItem 2 1\nAddItem 3 1\nAddItem 4 1\nresult 1'
[ "$said" = "$expected" ] || fail "the client said: $said"
echo "ok: the client created the group and four items"

eval "$(xdotool getwindowgeometry --shell "$wid")"
# The current group's caption is navy: its middle lies 8 + 10 pixels down the client area.
navy="0,0,128"
for _ in $(seq 300); do
  shot "$out/progman-xvfb.png"
  [ "$(pixel "$out/progman-xvfb.png" $((X + 100)) $((Y + 18)))" = "$navy" ] && break
  sleep 0.1
done
[ "$(pixel "$out/progman-xvfb.png" $((X + 100)) $((Y + 18)))" = "$navy" ] ||
  fail "the group's caption is not drawn (screenshot in $out/progman-xvfb.png)"
echo "ok: the group is shown; screenshot in $out/progman-xvfb.png"

# A double click on the first item's icon starts it in its directory.
xdotool mousemove --sync $((X + 53)) $((Y + 50)) click --repeat 2 --delay 80 1
for _ in $(seq 300); do
  [ -s "$RECORD_TO" ] && break
  sleep 0.1
done
[ -s "$RECORD_TO" ] || fail "a double click on the first item started nothing"
[ "$(head -n 1 "$RECORD_TO")" = "$dest" ] || fail "the item started in $(head -n 1 "$RECORD_TO"), not $dest"
echo "ok: a double click started the item in its directory"
