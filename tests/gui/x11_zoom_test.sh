#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program with --zoom 2 on the X display of xvfb-run and checks the window's width
# at 200 %, then at 300 % after Ctrl++; drags zoomin on the enlarged map screen by 60 screen pixels
# to the left and 40 down, saves the layout through "&Speichern" and checks zoomin's new place;
# at 400 %, scrolled to the bottom, sets zoomin's width through the editing column and saves again,
# then drags distance up to the top of the view and holds it there while the page scrolls;
# Ctrl+0 brings the window back to 642 wide, and "&Beenden" ends the program.
# Usage: x11_zoom_test.sh TARVILO   (screen 1920 × 1200)
set -u
tarvilo=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

. "$(dirname "$0")/x11_common.sh"

width_is() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -eq "$1" ]
}

start_program --zoom 2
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
drag_in_steps "$x" "$y" -180 120

expect_saved "$folder/saved.ini" zoomin "[zoomin] x=48 y=35 cx=132 cy=74 " saved

# At 400 % the page is taller and wider than the window, scrolled right to show zoomin, the active
# element. Scrolled back to the left and to the bottom with the wheel over the map screen, the
# editing column, whose place on the page is then out of view, stands at the top of the view:
# there its width field and "Setze Werte" give zoomin a new width. The program handles the keys,
# the wheel and the clicks in turn, each after the last.
xdotool windowfocus --sync "$window"
xdotool key ctrl+plus
xdotool mousemove --window "$window" 1400 600 click --repeat 40 --delay 10 6
xdotool click --repeat 40 --delay 10 5
column=$((2 + 262 + 3 * 244)) # left edge of "Setze Werte" on the page at 400 %
xdotool mousemove --window "$window" $((column + 2 + 48 + 35)) $((menu + 2 + 62 - 8 + 21 + 10)) click 1
xdotool key ctrl+a type 99
xdotool mousemove --window "$window" $((column + 61)) $((menu + 2 + 210 - 8 + 17)) click 1
expect_saved "$folder/scrolled.ini" zoomin "[zoomin] x=99 y=35 cx=132 cy=74 " "400 %, scrolled"

# distance on the map screen, 57 × 38 at 0, 248, taken at its middle, whose place counts from the
# page's bottom, which stands on the window's bottom but for the horizontal scroll bar, and held at
# the top of the view: the page scrolls down beneath it, and it goes on up to the screen's top,
# not only the 183 screen pixels that the pointer moved.
eval "$(xdotool getwindowgeometry --shell "$window")"
x=$((2 + 391 + 3 * 244 + 4 * 28))
y=$((HEIGHT - 16 - (337 + 3 * 324 - 2 - 8 - 4 * (248 + 19))))
press_and_move "$x" "$y" 0 $((menu + 6 - y))
sleep 3
xdotool mouseup 1
expect_saved "$folder/scrolled-up.ini" distance "[distance] x=57 y=38 cx=0 cy=0 " "held at the top"

xdotool windowfocus --sync "$window"
xdotool key ctrl+0
within_a_minute width_is 642 || fail "width $WIDTH at 100 %, not 642"
echo "100 % again: 642 wide"

end_through_menu
echo "zoomed, dragged, saved and ended"
