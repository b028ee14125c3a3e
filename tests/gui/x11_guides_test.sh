#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program with a layout file on the X display of xvfb-run, adds an upright guide at
# x 150 through "&Ansicht › Hilfslinie hin&zufügen …" by the keyboard, drags zoomin on the map
# screen with the mouse so that its left edge comes within a pixel of the guide, and checks in the
# layout saved through "&Speichern" that it snapped onto the guide and that the guide stayed out of
# the file; then ends the program by "&Beenden".
# Usage: x11_guides_test.sh TARVILO
set -u
tarvilo=$1
. "$(dirname "$0")/x11_common.sh"

start_with_zoomin

xdotool windowfocus --sync "$window"
xdotool key --delay 100 alt+a z
within_a_minute xdotool search --onlyvisible --name '^Hilfslinie hinzufügen$' ||
    fail "no dialog to add a guide"
within_a_minute sh -c 'xdotool getwindowfocus getwindowname | grep -q "^Hilfslinie"' ||
    fail "the dialog does not have the keyboard"
xdotool key --delay 100 alt+s alt+p ctrl+a
xdotool type --delay 20 150
xdotool key Return
within_a_minute sh -c '! xdotool search --onlyvisible --name "^Hilfslinie hinzufügen$"' ||
    fail "the dialog stays"

# 41 pixels to the left of where it stands, zoomin's left edge stands at 151, a pixel right of the
# guide.
xdotool windowfocus --sync "$window"
drag_in_steps "$x" "$y" -41 0

expect_saved "$folder/saved.ini" zoomin "[zoomin] x=48 y=35 cx=150 cy=34 " "snapped to the guide"
other=$(grep -v -e '^\[' -e '^c\?[xy]=' "$folder/saved.ini" | tr -d '\r\n')
[ -z "$other" ] || fail "the layout file holds more than the layout: $other"

end_through_menu
echo "guide added by number, element snapped to it, saved and ended"
