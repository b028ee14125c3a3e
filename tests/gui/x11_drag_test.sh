#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program with a layout file on the X display of xvfb-run, drags zoomin on the map
# screen with the mouse by 60 pixels to the left and 40 down, saves the layout into a new file
# through "&Speichern" and checks that the file holds zoomin's new place; then applies a value
# typed while a second drag is held and undoes both, saving after each; drags zoomin by the second
# press of a double-click; then ends the program by "&Beenden".
# Usage: x11_drag_test.sh TARVILO
set -u
tarvilo=$1
. "$(dirname "$0")/x11_common.sh"

start_with_zoomin
xdotool windowfocus --sync "$window"
drag_in_steps "$x" "$y" -60 40

expect_saved "$folder/saved.ini" zoomin "[zoomin] x=48 y=35 cx=132 cy=74 " saved

# With the X field focused, zoomin is dragged 30 pixels on, and while the button is still held
# 20 is typed into the field and applied by Enter: the drag ends where it stands, then the value
# applies, and undoing both steps puts zoomin back where the first drag left it.
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" $((2 + 260 + 49 + 35)) $((menu + 2 + 134 + 21 + 10)) click 1
press_and_move $((x - 60)) $((y + 40)) 30 0
xdotool key ctrl+a type 20
xdotool key Return
xdotool mouseup 1
sleep 0.2
expect_saved "$folder/applied.ini" zoomin "[zoomin] x=48 y=35 cx=20 cy=74 " \
    "applied during the drag"
xdotool windowfocus --sync "$window"
xdotool key --delay 100 alt+b r alt+b r
expect_saved "$folder/undone.ini" zoomin "[zoomin] x=48 y=35 cx=132 cy=74 " "both undone"

# A click on zoomin and 150 ms later a press there and a drag: the press, the second of a
# double-click, drags as any other.
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" $((x - 60)) $((y + 40)) click 1
sleep 0.15
drag_in_steps $((x - 60)) $((y + 40)) 12 26
expect_saved "$folder/double.ini" zoomin "[zoomin] x=48 y=35 cx=144 cy=100 " \
    "dragged by the second press of a double-click"

end_through_menu
echo "dragged, saved and ended"
