#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program on the X display of xvfb-run as a user would: shows the element table
# through "&Ansicht", which widens the window, types a new X for zoomin into its cell, pastes a
# row for menu from the clipboard (put there by xclip, as a spreadsheet would), saves and checks
# both elements in the file; then ends the program by "&Beenden".
# Usage: x11_overview_test.sh TARVILO   (screen 1280 × 1024)
set -u
tarvilo=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

. "$(dirname "$0")/x11_common.sh"

start_program
eval "$(xdotool getwindowgeometry --shell "$window")"
narrow=$WIDTH
menu=$((HEIGHT - 337))

xdotool windowfocus --sync "$window"
xdotool key --delay 100 alt+a t
wider() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -gt $((narrow + 300)) ]
}
within_a_minute wider || fail "the window did not grow by the table ($narrow to $WIDTH)"
echo "window $narrow to $WIDTH pixels wide"

# Into the table, right of the page, then to its first cell, five rows down to zoomin and four
# columns on to X; a typed digit opens the cell.
xdotool mousemove --sync --window "$window" $((narrow + 100)) $((menu + 120)) click 1
xdotool key --delay 50 ctrl+Home Down Down Down Down Down Right Right Right Right
xdotool type --delay 50 77
xdotool key Return
sleep 0.5

# As a German spreadsheet's CSV export gives it: quoted, its own column order, decimals, a
# separator after the last column.
printf '"Element";"X";"Y";"Breite";"Höhe"\n"menu";1;300;60,0;21;\n' | xclip -selection clipboard
xdotool key ctrl+v
sleep 0.5

save_through_menu "$folder/saved.ini"
for expected in "[zoomin] x=48 y=35 cx=77 cy=34 " "[menu] x=60 y=21 cx=1 cy=300 "; do
    section=$(echo "$expected" | cut -d' ' -f1 | tr -d '[]')
    saved=$(grep -A4 "^\[$section\]" "$folder/saved.ini" | tr -d '\r' | tr '\n' ' ')
    echo "saved: $saved"
    [ "$saved" = "$expected" ] || fail "$section saved as $saved"
done
end_through_menu
