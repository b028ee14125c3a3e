# SPDX-License-Identifier: GPL-3.0-or-later
# Shell functions of the tests that drive the real program on X; sourced, not run.

# Ends the test with the message, and the program started as $pid with it.
fail() {
    echo "FAIL: $*" >&2
    kill "$pid" 2>/dev/null
    exit 1
}

# Starts the program "$tarvilo" with the arguments as $pid, and waits until its window shows as
# $window.
start_program() {
    "$tarvilo" "$@" &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tarvilo V0\.1\.1$' | head -n 1)
    [ -n "$window" ] || fail "no window titled \"Tarvilo V0.1.1\""
}

# Starts the program as start_program does on "$folder/layout.ini", a new layout in a folder removed
# at the end, with zoomin at 48 × 35 at 192, 34; sets menu to the menu bar's height (what the 337
# rows of the client area leave of the window's) and x, y to zoomin's middle, 216, 51 on the map
# screen at 100 %, which stands at 391, 8 on the page, the page 2 pixels inside the frame and the
# frame below the menu bar.
start_with_zoomin() {
    folder=$(mktemp -d)
    trap 'rm -rf "$folder"' EXIT
    printf '[zoomin]\r\nx=48\r\ny=35\r\ncx=192\r\ncy=34\r\n' >"$folder/layout.ini"
    start_program "$folder/layout.ini"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    menu=$((HEIGHT - 337))
    x=$((2 + 391 + 216))
    y=$((menu + 2 + 8 + 51))
}

# Waits up to a minute until the command succeeds.
within_a_minute() {
    tries=600
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# Presses the left button at X, Y in the window $window and moves it by DX, DY in six steps, as a
# hand would, so that the program sees the pointer pass the drag distance; the button stays down.
press_and_move() {
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1
    for step in 1 2 3 4 5 6; do
        xdotool mousemove --window "$window" $(($1 + $3 * step / 6)) $(($2 + $4 * step / 6))
        sleep 0.05
    done
}

# Drags with the left button from X, Y in the window $window by DX, DY as press_and_move does.
drag_in_steps() {
    press_and_move "$@"
    xdotool mouseup 1
    sleep 0.2
}

# Chooses the entry of "&Datei" with the access key KEY, types NAME into the save dialog it shows
# and waits until FILE holds a line that matches PATTERN and the dialog has closed.
# Usage: save_through_dialog KEY NAME FILE PATTERN
save_through_dialog() {
    xdotool key --delay 100 alt+d "$1"
    within_a_minute xdotool search --onlyvisible --name '^Speichern' || fail "no save dialog"
    # A slow machine shows the dialog before it has the keyboard, and the name would go astray.
    within_a_minute sh -c 'xdotool getwindowfocus getwindowname | grep -q "^Speichern"' ||
        fail "the save dialog does not have the keyboard"
    xdotool type --delay 20 "$2"
    xdotool key Return
    within_a_minute grep -q "$4" "$3" || fail "nothing saved in $3"
    within_a_minute sh -c '! xdotool search --onlyvisible --name "^Speichern"' ||
        fail "the save dialog stays"
}

# Saves the layout into FILE through "&Speichern" and waits until the file holds a layout and the
# dialog has closed.
save_through_menu() {
    save_through_dialog s "$1" "$1" '^cy='
}

# Saves the layout into FILE through "&Speichern", prints the four lines after [SECTION] there on
# one line, without CRs, after LABEL, and fails unless they are EXPECTED.
# Usage: expect_saved FILE SECTION EXPECTED LABEL
expect_saved() {
    save_through_menu "$1"
    saved=$(grep -A4 "^\[$2\]" "$1" | tr -d '\r' | tr '\n' ' ')
    echo "$4: $saved"
    [ "$saved" = "$3" ] || fail "$2 saved as $saved"
}

# Ends the program $pid by "&Beenden" and "&Ja" and waits until it has ended.
end_through_menu() {
    xdotool windowfocus --sync "$window"
    xdotool key --delay 100 alt+d b
    within_a_minute xdotool search --onlyvisible --name '^Best' || fail "no question"
    xdotool key Return
    timeout 60 tail --pid="$pid" -f /dev/null || fail "still running"
    wait "$pid"
}

# Whether openbox has taken over the screen: it names its theme on the root window then.
openbox_ready() {
    xprop -root _OB_THEME | grep -q =
}

# A PNG of WIDTH × HEIGHT pixels all of the colour R G B, written to FILE.
write_png() {
    /usr/bin/python3 - "$@" <<'PYTHON'
import struct, sys, zlib
path, width, height, red, green, blue = sys.argv[1], *map(int, sys.argv[2:])
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\0" + bytes((red, green, blue)) * width for _ in range(height))
with open(path + ".new", "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PYTHON
    mv "$1.new" "$1"
}
