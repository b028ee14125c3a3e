#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program on the X display of xvfb-run, Shift+clicks pan, zoomin and zoomout on
# the map screen, aligns their left edges through "&Element › &Anordnen", saves the layout through
# "&Speichern" and checks that all three stand at the left edge of pan; then ends the program by
# "&Beenden".
# Usage: x11_arrange_test.sh TARVILO
set -u
tarvilo=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

. "$(dirname "$0")/x11_common.sh"

start_program
eval "$(xdotool getwindowgeometry --shell "$window")"

# The map screen stands at 391, 8 on the page, the page 2 pixels inside the frame, and the frame
# below the menu bar, which takes what the 337 rows of the client area leave of the window.
menu=$((HEIGHT - 337))
shift_click() {
    xdotool mousemove --window "$window" $((2 + 391 + $1)) $((menu + 2 + 8 + $2))
    xdotool keydown shift click 1 keyup shift
    sleep 0.2
}
xdotool windowfocus --sync "$window"
shift_click 72 17   # pan, 48 × 35 at 48, 0
shift_click 216 51  # zoomin, at 192, 34
shift_click 216 195 # zoomout, at 192, 178

# "Linke Kanten ausrichten" is the first entry of "&Anordnen".
xdotool key --delay 150 alt+e a Return
sleep 0.2

expect_saved "$folder/aligned.ini" zoomin "[zoomin] x=48 y=35 cx=48 cy=34 " aligned
for section in pan zoomout; do
    grep -A3 "^\[$section\]" "$folder/aligned.ini" | tr -d '\r' | grep -qx 'cx=48' ||
        fail "$section not aligned"
done

end_through_menu
echo "selected three, aligned, saved and ended"
