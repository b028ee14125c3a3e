#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program on the X display of xvfb-run as a user would: opens a layout file, moves
# "zoomin" by typing X and Enter, clicks "Alles zurücksetzen", undoes both steps through the menu
# "&Bearbeiten" and saves into another file with the same text but other numbers, which must then
# hold exactly the bytes of the opened file.
# Usage: x11_undo_test.sh TARVILO TARVILO_LAYOUT   (screen 1024 × 768)
set -u
tarvilo=$1
layout_tool=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

. "$(dirname "$0")/x11_common.sh"

# The program's own window that has the keyboard focus, if it is none of the windows given.
focused_window_but() {
    focused=$(xdotool getwindowfocus) || return 1
    for known in "$@"; do
        [ "$focused" = "$known" ] && return 1
    done
    xdotool search --onlyvisible --pid "$pid" | grep -qx "$focused"
}

# Waits up to a minute for a new window of the program to take the focus; sets $new to it.
await_new_window() {
    within_a_minute focused_window_but "$@" || return 1
    new=$focused
}

shown() { xdotool search --onlyvisible --pid "$pid" | grep -qx "$1"; }
gone() { ! shown "$1"; }

# Clicks at x, y of the window's client area, the menu bar included.
click() { xdotool mousemove --sync --window "$window" "$1" "$2" click 1; }

# Opens the menu by its access key, takes the item by its own and chooses the file in the file
# dialog by typing its name; sets $dialog to the dialog's window.
file_command() {
    xdotool windowfocus --sync "$window"
    xdotool key --delay 100 "alt+$1" "$2"
    await_new_window "$window" || fail "no file dialog after Alt+$1, $2"
    dialog=$new
    xdotool type --delay 20 "$3"
    # The first Enter may only take the completion that the dialog offers for the typed name.
    xdotool key Return
    sleep 1
    if shown "$dialog" && [ "$(xdotool getwindowfocus)" = "$dialog" ]; then
        xdotool key Return
    fi
}

# The opened file: a comment and a section of another program before the layout, two elements
# away from their defaults.
printf '; eigener Skin\r\n[anderes]\r\nfarbe=rot\r\n' >"$folder/layout.ini"
"$layout_tool" reset "$folder/layout.ini" || fail "tarvilo-layout reset"
"$layout_tool" set "$folder/layout.ini" zoomin 50 36 150 30 || fail "tarvilo-layout set"
"$layout_tool" set "$folder/layout.ini" distance 60 40 -1 250 || fail "tarvilo-layout set"
# The file saved into: the same text, with every element at its default.
printf '; eigener Skin\r\n[anderes]\r\nfarbe=rot\r\n' >"$folder/ziel.ini"
"$layout_tool" reset "$folder/ziel.ini" || fail "tarvilo-layout reset"
cmp -s "$folder/layout.ini" "$folder/ziel.ini" && fail "the two files do not differ"

start_program
eval "$(xdotool getwindowgeometry --shell "$window")"
# The page starts 2 pixels into the client area below the menu bar.
top=$((HEIGHT - 337 + 2))
left=2

file_command d f "$folder/layout.ini"
within_a_minute gone "$dialog" || fail "the open dialog stayed"
# Escape closes what may be left of the dialog's completion list, which would take the next click;
# the window itself ignores it.
xdotool windowfocus --sync "$window"
xdotool key Escape

# "zoomin" as loaded: 50 × 36 at 150, 30 on the map screen, which starts at 391, 8.
click $((left + 391 + 150 + 25)) $((top + 8 + 30 + 18))
# X, then Enter: the field posx stands at 49, 21 in its box at 260, 134.
click $((left + 260 + 49 + 35)) $((top + 134 + 21 + 10))
xdotool key ctrl+a
xdotool type 5
xdotool key Return
# "Alles zurücksetzen".
click $((left + 262 + 61)) $((top + 267 + 9))

for undo in 1 2; do
    xdotool key --delay 100 alt+b r
done

file_command d s "$folder/ziel.ini"
# The dialog asks before it lets the program update an existing file.
await_new_window "$window" "$dialog" || fail "no question before replacing the file"
xdotool key alt+j
within_a_minute gone "$dialog" || fail "the save dialog stayed"
within_a_minute cmp -s "$folder/layout.ini" "$folder/ziel.ini" || {
    diff "$folder/layout.ini" "$folder/ziel.ini" | tr -d '\r' >&2
    fail "the saved file differs from the opened one"
}
echo "saved file equals the opened one"

xdotool windowfocus --sync "$window"
xdotool key --delay 100 alt+d b
await_new_window "$window" || fail "no question \"Programm jetzt beenden?\""
xdotool key Return
timeout 60 tail --pid="$pid" -f /dev/null || fail "still running a minute after Beenden"
wait "$pid"
