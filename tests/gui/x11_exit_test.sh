#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program with a layout file on the X display of xvfb-run and finds its window;
# "&Beenden" (Alt+D, B) answered with Escape must leave it running, answered with Enter must end
# it at once with exit status 0.
# Usage: x11_exit_test.sh TARVILO
set -u
tarvilo=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
printf '[zoomin]\r\nx=50\r\ny=36\r\ncx=190\r\ncy=30\r\n' >"$folder/layout.ini"

. "$(dirname "$0")/x11_common.sh"

question_shown() { xdotool search --onlyvisible --name '^Best'; }
question_gone() { ! question_shown; }

ask_to_end() {
    xdotool windowfocus --sync "$window"
    xdotool key --delay 100 alt+d b
    within_a_minute question_shown || fail "no question \"Programm jetzt beenden?\""
}

start_program "$folder/layout.ini"

ask_to_end
xdotool key Escape
within_a_minute question_gone || fail "Escape did not close the question"
kill -0 "$pid" 2>/dev/null || fail "Escape ended the program"
echo "Escape: still running"

ask_to_end
xdotool key Return
timeout 60 tail --pid="$pid" -f /dev/null || fail "still running a minute after Enter"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after Enter"
echo "Enter: ended with exit status 0"
