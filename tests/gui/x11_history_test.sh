#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program with a layout file on the X display of xvfb-run, drags zoomin on the map
# screen twice, shows the history through "&Ansicht › Verl&auf", chooses its first row, "Anfang",
# with the mouse, and checks in the layout saved through "&Speichern" that zoomin is back where the
# file had it; then goes to the last step with End in the list and checks the second drag's place;
# then ends the program by "&Beenden".
# Usage: x11_history_test.sh TARVILO
set -u
tarvilo=$1
. "$(dirname "$0")/x11_common.sh"

start_with_zoomin
xdotool windowfocus --sync "$window"
drag_in_steps "$x" "$y" -60 40
drag_in_steps $((x - 60)) $((y + 40)) 12 26
expect_saved "$folder/moved.ini" zoomin "[zoomin] x=48 y=35 cx=144 cy=100 " "dragged twice"

xdotool windowfocus --sync "$window"
xdotool key --delay 100 alt+a a
sleep 0.5
# The dock stands left of the page, its list below its title: the first row, "Anfang".
xdotool mousemove --window "$window" 40 $((menu + 28)) click 1
sleep 0.3
expect_saved "$folder/start.ini" zoomin "[zoomin] x=48 y=35 cx=192 cy=34 " "back to the start"
# The list keeps the keyboard after the save dialog: End goes to the last step.
xdotool windowfocus --sync "$window"
xdotool key End
sleep 0.3
expect_saved "$folder/last.ini" zoomin "[zoomin] x=48 y=35 cx=144 cy=100 " "forward to the last"

end_through_menu
echo "history shown, chosen back to its start and forward, saved and ended"
