#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program with --zoom 2 on the X display of xvfb-run and checks the window's width
# at 200 %, then at 300 % after Ctrl++; drags zoomin on the enlarged map screen by 60 screen pixels
# to the left and 40 down, saves the layout through "&Speichern" and checks zoomin's new place;
# Ctrl+0 brings the window back to 642 wide, and "&Beenden" ends the program.
# Usage: x11_zoom_test.sh TARVILO   (screen 1920 × 1200)
set -u
tarvilo=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

fail() {
    echo "FAIL: $*" >&2
    kill "$pid" 2>/dev/null
    exit 1
}

# Waits up to a minute until the command succeeds.
within_a_minute() {
    tries=600
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

width_is() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -eq "$1" ]
}
dialog_shown() { xdotool search --onlyvisible --name '^Speichern'; }
saved() { grep -q '^cy=' "$folder/saved.ini"; }

"$tarvilo" --zoom 2 &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tarvilo V0\.1\.1$' | head -n 1)
[ -n "$window" ] || fail "no window"
# Both screens grow by 244 pixels at each step, the editing column keeps its 125.
within_a_minute width_is 1130 || fail "width $WIDTH at 200 %, not 1130"
xdotool windowfocus --sync "$window"
xdotool key ctrl+plus
within_a_minute width_is 1618 || fail "width $WIDTH at 300 %, not 1618"
echo "200 % and 300 %: 1130 and 1618 wide"

# zoomin's middle, screen pixel 216, 51 of the map screen, which stands at 391 + 2 · 244, 8 on
# the page; the page lies 2 pixels inside the frame, below the menu bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 337 - 2 * 324))
x=$((2 + 391 + 2 * 244 + 3 * 216 + 1))
y=$((menu + 2 + 8 + 3 * 51 + 1))
xdotool mousemove --window "$window" "$x" "$y" mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove --window "$window" $((x - 30 * step)) $((y + step * 120 / 6))
    sleep 0.05
done
xdotool mouseup 1
sleep 0.2

xdotool key --delay 100 alt+d s
within_a_minute dialog_shown || fail "no save dialog"
xdotool type --delay 20 "$folder/saved.ini"
xdotool key Return
within_a_minute saved || fail "nothing saved"
zoomin=$(grep -A4 '^\[zoomin\]' "$folder/saved.ini" | tr -d '\r' | tr '\n' ' ')
echo "saved: $zoomin"
[ "$zoomin" = "[zoomin] x=48 y=35 cx=132 cy=74 " ] || fail "zoomin saved as $zoomin"

within_a_minute sh -c '! xdotool search --onlyvisible --name "^Speichern"' ||
    fail "the save dialog stays"
xdotool windowfocus --sync "$window"
xdotool key ctrl+0
within_a_minute width_is 642 || fail "width $WIDTH at 100 %, not 642"
echo "100 % again: 642 wide"

xdotool key --delay 100 alt+d b
within_a_minute xdotool search --onlyvisible --name '^Best' || fail "no question"
xdotool key Return
timeout 60 tail --pid="$pid" -f /dev/null || fail "still running"
wait "$pid"
echo "zoomed, dragged, saved and ended"
