#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program with a folder of skin pictures on the X display of xvfb-run and checks
# the screen's pixels at zoomin, whose picture the folder holds as "ZoomIn.png" among other files;
# then saves the picture anew, as a paint program does, and checks that the window shows the new
# one by itself; then ends the program by "&Beenden".
# Usage: x11_pictures_test.sh TARVILO WINDOW_PIXEL
set -u
tarvilo=$1
window_pixel=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

. "$(dirname "$0")/x11_common.sh"

write_png "$folder/ZoomIn.png" 48 35 200 30 120
write_png "$folder/route.bmp.png" 20 20 0 0 0
printf 'Notizen\n' >"$folder/liesmich.txt"

start_program --pictures "$folder"
eval "$(xdotool getwindowgeometry --shell "$window")"

# zoomin stands at 192, 34 on the map screen, which stands at 391, 8 on the page; the page lies 2
# pixels inside the frame, and the frame below the menu bar.
menu=$((HEIGHT - 337))
left=$((2 + 391 + 192))
top=$((menu + 2 + 8 + 34))

# Its picture from the top-left corner to the bottom-right one, where the face's edge would be.
shows() {
    for at in "0 0" "24 17" "47 34"; do
        set -- $at
        [ "$("$window_pixel" "$window" $((left + $1)) $((top + $2)))" = "$colour" ] || return 1
    done
}
colour="200 30 120"
within_a_minute shows || fail "zoomin shows $("$window_pixel" "$window" "$left" "$top"), not $colour"
echo "zoomin shows its picture"

write_png "$folder/ZoomIn.png" 48 35 10 220 40
colour="10 220 40"
within_a_minute shows || fail "zoomin still shows $("$window_pixel" "$window" "$left" "$top") after the picture changed"
echo "zoomin shows its picture as saved anew"

end_through_menu
echo "ended"
