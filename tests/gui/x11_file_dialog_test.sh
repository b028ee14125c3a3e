#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program under a window manager on the X display of xvfb-run, in a folder that
# holds meinskin.ini, selects an element and opens that file by typing its name into the open
# dialog at a typing pace, so that the name field's completion list opens, and pressing Enter;
# then saves under "meinskin", typed the same way, which the list completes to meinskin.ini.
# After each dialog only the main window may remain, active, and Alt+D must open the menu; the
# saved copy must hold the opened layout.
# Usage: x11_file_dialog_test.sh TARVILO   (needs openbox)
set -u
tarvilo=$1
folder=$(mktemp -d)
. "$(dirname "$0")/x11_common.sh"
printf '[zoomin]\r\nx=50\r\ny=36\r\ncx=190\r\ncy=30\r\n' >"$folder/meinskin.ini"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
cleanup() {
    [ -n "${pid-}" ] && kill "$pid" 2>/dev/null
    [ -n "${wm-}" ] && kill "$wm" 2>/dev/null
    rm -rf "$folder"
}
trap cleanup EXIT

# Waits up to SECONDS until the command succeeds.
within() {
    tries=$(($1 * 10))
    shift
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

visible_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort; }
window_count_is() { [ "$(visible_windows | wc -l)" -eq "$1" ]; }
only_main_window() { [ "$(visible_windows)" = "$window" ]; }
main_window_active() { [ "$(xdotool getactivewindow)" = "$window" ]; }

# Types a name into the dialog that has just opened, waits for the completion list and presses
# Enter while it shows.
answer_dialog() {
    within 60 window_count_is 2 || fail "no $1 dialog"
    xdotool type --delay 150 "$2"
    within 60 window_count_is 3 ||
        fail "the completion list did not open in the $1 dialog, so this run shows nothing"
    xdotool key Return
    within 10 only_main_window ||
        fail "after the $1 dialog these windows remain:$(visible_windows | tr '\n' ' ')"
    within 10 main_window_active || fail "the main window is not active after the $1 dialog"
    # Alt+D must reach the window at once: the menu opens as a window of its own.
    xdotool key alt+d
    within 10 window_count_is 2 || fail "Alt+D did not open the menu after the $1 dialog"
    xdotool key Escape
    within 60 only_main_window || fail "Escape did not close the menu"
}

openbox --config-file /dev/null >/dev/null 2>&1 &
wm=$!
# A window that shows before openbox has taken over the screen may stay unfocused.
within 60 openbox_ready || fail "openbox did not start"

cd "$folder" || fail "no temporary folder"
start_program
within 60 main_window_active || fail "the main window did not become active"
eval "$(xdotool getwindowgeometry --shell "$window")"
menu_bar=$((HEIGHT - 337))
# btn_zoomin, 48 × 35 at 192, 34 on the map screen (page at 2, 2; map screen at 391, 8).
xdotool mousemove --window "$window" $((2 + 391 + 192 + 24)) $((menu_bar + 2 + 8 + 34 + 17)) click 1

xdotool key --delay 150 alt+d f
answer_dialog open meinskin.ini
echo "open dialog: nothing left behind"

xdotool key --delay 150 alt+d s
answer_dialog save meinskin
echo "save dialog: nothing left behind"

within 60 test -f "$folder/meinskin" || fail "meinskin was not saved"
grep -q '^x=50' "$folder/meinskin" ||
    fail "the copy does not hold the opened layout: $(tr '\r\n' '  ' <"$folder/meinskin")"
echo "the copy holds the opened layout"
