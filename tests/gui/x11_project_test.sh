#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program on the X display of xvfb-run with a layout and a picture under the map
# screen, saves a project through "Datei › Projekt speichern unter …" and ends the program by
# "&Beenden"; then starts it with the project alone and finds the picture on the screen and the
# layout's zoomin where the layout has it.
# Usage: x11_project_test.sh TARVILO WINDOW_PIXEL
set -u
tarvilo=$1
window_pixel=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

. "$(dirname "$0")/x11_common.sh"

write_png "$folder/karte.png" 240 320 200 30 120
# zoomin moved to the screen's top-left corner, where the built-in picture shows nothing of it.
printf '[zoomin]\nx=48\ny=35\ncx=0\ncy=0\n' >"$folder/layout.ini"

# The middle of the map screen, where no element lies (the screen stands at 391, 8 on the page,
# the page 2 pixels inside the frame, the frame below the menu bar), and zoomin's middle.
pixel_at() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    menu=$((HEIGHT - 337))
    "$window_pixel" "$window" $((2 + 391 + $1)) $((menu + 2 + 8 + $2))
}
picture_shows() {
    [ "$(pixel_at 120 200)" = "200 30 120" ]
}

start_program --map-picture "$folder/karte.png" "$folder/layout.ini"
within_a_minute picture_shows || fail "the map screen shows $(pixel_at 120 200), not its picture"
zoomin=$(pixel_at 24 17)
[ "$zoomin" != "200 30 120" ] || fail "zoomin does not cover the picture at the top-left corner"

xdotool windowfocus --sync "$window"
# Typed without the extension, which the dialog adds.
save_through_dialog u "$folder/skin" "$folder/skin.tarvilo" '^map-picture=karte.png$'
echo "saved: $(grep -c = "$folder/skin.tarvilo") keys"
end_through_menu
echo "ended"

start_program "$folder/skin.tarvilo"
within_a_minute picture_shows || fail "after the start with the project the map screen shows $(pixel_at 120 200)"
echo "the map screen shows its picture"
[ "$(pixel_at 24 17)" = "$zoomin" ] || fail "zoomin shows $(pixel_at 24 17), not $zoomin as before"
echo "zoomin stands where the layout has it"
end_through_menu
echo "ended"
