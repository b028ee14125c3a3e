#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program under openbox with its stock configuration on the X display of
# xvfb-run, in a folder that holds meinskin.ini, and saves into that file through "&Speichern":
# the save dialog asks whether to replace it, and Alt+J answers, held as a hand holds it (Alt
# down, J down and up, Alt up a moment later). Then the main window must be active again and
# Alt+D must open "&Datei"; the file must hold the saved layout.
# Usage: x11_focus_test.sh TARVILO   (needs openbox)
set -u
tarvilo=$1
. "$(dirname "$0")/x11_common.sh"
folder=$(mktemp -d)
printf '[zoomin]\nx=50\ny=36\ncx=190\ncy=30\n' >"$folder/meinskin.ini"
pid=
trap 'kill $pid ${wm-} 2>/dev/null; rm -rf "$folder"' EXIT

visible_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort; }
window_count_is() { [ "$(visible_windows | wc -l)" -eq "$1" ]; }
only_main_window() { [ "$(visible_windows)" = "$window" ]; }
active_is() { [ "$(xdotool getactivewindow)" = "$1" ]; }
main_window_shown() {
    window=$(xdotool search --onlyvisible --pid "$pid" --name '^Tarvilo V0\.1\.1$' | head -n 1)
    [ -n "$window" ]
}

# The stock configuration, whose key bindings take Alt with other keys.
openbox >/dev/null 2>&1 &
wm=$!
within_a_minute openbox_ready || fail "openbox did not start"

cd "$folder" || fail "no temporary folder"
"$tarvilo" &
pid=$!
within_a_minute main_window_shown || fail "no window titled \"Tarvilo V0.1.1\""
within_a_minute active_is "$window" ||
    fail "the main window did not become active (active: $(xdotool getactivewindow 2>&1))"

xdotool key --delay 150 alt+d s
within_a_minute window_count_is 2 || fail "no save dialog"
# Typed at once, so that no completion list opens; Enter then chooses the existing file.
xdotool type --delay 0 meinskin.ini
sleep 0.5
before=$(visible_windows)
xdotool key Return
within_a_minute window_count_is 3 || fail "no question whether to replace meinskin.ini"
question=$(visible_windows | grep -vxF -e "$before")
within_a_minute active_is "$question" || fail "the question is not active"

xdotool keydown alt
sleep 0.2
xdotool keydown j
sleep 0.15
xdotool keyup j
sleep 0.2
xdotool keyup alt
within_a_minute only_main_window ||
    fail "after the answer these windows remain:$(visible_windows | tr '\n' ' ')"
within_a_minute active_is "$window" ||
    fail "the main window is not active after the answer (active: $(xdotool getactivewindow 2>&1))"
echo "after Alt+J the main window is active"

xdotool key alt+d
within_a_minute window_count_is 2 || fail "Alt+D did not open the menu after the answer"
xdotool key Escape
within_a_minute only_main_window || fail "Escape did not close the menu"
echo "Alt+D opens the menu"

grep -q '^cy=34' "$folder/meinskin.ini" || fail "the file does not hold the saved layout"
grep -q '^\[route\]' "$folder/meinskin.ini" || fail "the file does not hold the saved layout"
echo "the file holds the saved layout"
