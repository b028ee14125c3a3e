#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program on the X display of xvfb-run with a layout that puts every stored element
# on one spot, shows the status bar through "&Ansicht", rests the pointer on that spot, so that the
# status bar gets the long findings of an element that overlaps all others, and checks that the
# window keeps its width; then ends the program by "&Beenden".
# Usage: x11_status_bar_test.sh TARVILO   (screen 1024 × 768)
set -u
tarvilo=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
for section in route pan north birdview center zoomin zoomwin zoomout to from distance \
    largedummy menu info routeinfo nextinfo infobar schematic schematic2; do
    printf '[%s]\nx=50\ny=50\ncx=100\ncy=100\n' "$section"
done >"$folder/heap.ini"

. "$(dirname "$0")/x11_common.sh"

start_program "$folder/heap.ini"
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 337))
xdotool windowfocus --sync "$window"
xdotool key --delay 100 alt+a l
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
width=$WIDTH
echo "with the status bar: $WIDTH x $HEIGHT"

# The spot's middle, 125, 125 on the map screen, which stands at 391, 8 on the page, 2 pixels
# inside the frame below the menu bar; the pointer passes over it as a hand would.
for step in 0 1 2 3; do
    xdotool mousemove --window "$window" $((2 + 391 + 120 + step)) $((menu + 2 + 8 + 120 + step))
    sleep 0.1
done
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "pointer on the spot: $WIDTH x $HEIGHT"
[ "$WIDTH" -eq "$width" ] || fail "the window went from $width to $WIDTH pixels wide"
[ "$WIDTH" -le 1024 ] || fail "the window is wider than the screen"

end_through_menu
echo "the window kept its width"
