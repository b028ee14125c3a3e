#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program with a layout file on the X display of xvfb-run, drags zoomin on the map
# screen with the mouse by 60 pixels to the left and 40 down, saves the layout into a new file
# through "&Speichern" and checks that the file holds zoomin's new place, then ends the program by
# "&Beenden".
# Usage: x11_drag_test.sh TARVILO
set -u
tarvilo=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
printf '[zoomin]\r\nx=48\r\ny=35\r\ncx=192\r\ncy=34\r\n' >"$folder/layout.ini"

. "$(dirname "$0")/x11_common.sh"

"$tarvilo" "$folder/layout.ini" &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tarvilo V0\.1\.1$' | head -n 1)
[ -n "$window" ] || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$window")"

# zoomin's middle, 216, 51 on the map screen: the screen stands at 391, 8 on the page, the page
# 2 pixels inside the frame, and the frame below the menu bar, which takes what the 337 rows of
# the client area leave of the window's height.
menu=$((HEIGHT - 337))
x=$((2 + 391 + 216))
y=$((menu + 2 + 8 + 51))
xdotool windowfocus --sync "$window"
drag_in_steps "$x" "$y" -60 40

save_through_menu "$folder/saved.ini"
zoomin=$(saved_section zoomin "$folder/saved.ini")
echo "saved: $zoomin"
[ "$zoomin" = "[zoomin] x=48 y=35 cx=132 cy=74 " ] || fail "zoomin saved as $zoomin"

end_through_menu
echo "dragged, saved and ended"
