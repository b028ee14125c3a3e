#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program on the X display of xvfb-run, finds its window by the title, checks
# that the window is centred with a client area of 642 × 337 below the menu bar, and closes it
# as its close box would; the program must then end with exit status 0.
# Usage: x11_window_test.sh TARVILO SEND_CLOSE_REQUEST   (screen 1024 × 768)
set -u
tarvilo=$1
send_close_request=$2

. "$(dirname "$0")/x11_common.sh"

start_program
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window: $WIDTH x $HEIGHT at $X, $Y"

# The menu bar adds its own height to the 337 rows of the client area.
[ "$WIDTH" -eq 642 ] || fail "width $WIDTH, not 642"
[ "$HEIGHT" -gt 337 ] && [ "$HEIGHT" -lt 400 ] || fail "height $HEIGHT, not 337 plus a menu bar"
[ "$X" -eq $(((1024 - WIDTH) / 2)) ] || fail "left edge $X, not centred"
[ $((Y - (768 - HEIGHT) / 2)) -le 1 ] && [ $((Y - (768 - HEIGHT) / 2)) -ge 0 ] ||
    fail "top edge $Y, not centred"

"$send_close_request" "$window" || fail "could not send the close request"
timeout 60 tail --pid="$pid" -f /dev/null || fail "still running a minute after the close request"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after closing the window"
echo "closed, exit status 0"
