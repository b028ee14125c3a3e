#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts weston nested in the X display of xvfb-run and the real program in it under Wayland, and
# drives the program through weston's window with keys and the pointer. Zooms in until the window
# is maximised and back by every way: Ctrl++ twice and Ctrl+- and Ctrl+0, the menu's 400 % and
# 100 %, weston's own maximising and then Ctrl++ and Ctrl+0, and --zoom 3 and Ctrl+0; after each
# step the program still runs and the window has the size it should. Before, the window is moved
# to the output's corners, and the context menu and its submenu opened near each edge of the
# output stay on it. At 300 % an element is
# dragged and the layout saved and checked. The window's sizes are read from the Wayland
# messages the program sends, which WAYLAND_DEBUG prints.
# Usage: wayland_test.sh TARVILO   (X screen larger than 1400 × 1000)
set -u
tarvilo=$1
folder=$(mktemp -d)
weston_pid=
pid=

. "$(dirname "$0")/x11_common.sh"

finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    rm -rf "$folder"
}
trap finish EXIT

# weston's output, with no panel, so that a maximised window covers all of it from 0, 0.
output_width=1400
output_height=1000
export XDG_RUNTIME_DIR="$folder/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf '[shell]\npanel-position=none\n' >"$folder/weston.ini"
weston --config="$folder/weston.ini" --backend=x11-backend.so --use-pixman \
    --width=$output_width --height=$output_height --socket=wayland-tarvilo --idle-time=0 \
    >"$folder/weston.log" 2>&1 &
weston_pid=$!
within_a_minute grep -q 'window id' "$folder/weston.log" || fail "weston does not start"
window=$(sed -n 's/.*x11 output .*window id \([0-9]*\).*/\1/p' "$folder/weston.log" | head -n 1)
within_a_minute test -S "$XDG_RUNTIME_DIR/wayland-tarvilo" || fail "weston takes no clients"
xdotool windowfocus --sync "$window"

export WAYLAND_DISPLAY=wayland-tarvilo QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1

# Starts the program with the arguments, its Wayland messages going to $log.
start() {
    log="$folder/messages-$#.log"
    "$tarvilo" "$@" >/dev/null 2>"$log" &
    pid=$!
    within_a_minute grep -q 'get_xdg_surface' "$log" || fail "no window"
    # The main window's surface is the first the program makes.
    surface=$(sed -n 's/.*get_xdg_surface(new id \(xdg_surface@[0-9]*\).*/\1/p' "$log" | head -n 1)
}

# The size the main window last gave itself, as W×H.
window_size() {
    sed -n "s/.*-> $surface\.set_window_geometry([0-9-]*, [0-9-]*, \([0-9]*\), \([0-9]*\))/\1×\2/p" \
        "$log" | tail -n 1
}

size_is_set() {
    [ -n "$(window_size)" ]
}

size_is() {
    [ "$(window_size)" = "$1" ]
}

# Fails with STEP unless the program runs and its window comes to the size W×H.
# Usage: expect_size STEP W×H
expect_size() {
    within_a_minute size_is "$2" || fail "$1: the window is $(window_size), not $2"
    kill -0 "$pid" 2>/dev/null || fail "$1: the program has ended"
    echo "$1: $2"
}

# Waits until the program has asked for a window titled TITLE (the start of it).
expect_title() {
    within_a_minute grep -q "set_title(\"$1" "$log" || fail "no window \"$1\""
}

# Moves the pointer to X, Y in weston's output and waits until the program sees it there, on a
# window that has come up.
point_at() {
    seen=$(pointer_events)
    xdotool mousemove --window "$window" "$(($1 - 1))" "$2" mousemove --window "$window" "$1" "$2"
    within_a_minute more_pointer_events "$seen" || fail "the pointer does not reach the window"
}

# How often the program has heard of the pointer coming or moving.
pointer_events() {
    grep -c 'wl_pointer@[0-9]*\.\(enter\|motion\)' "$log"
}

more_pointer_events() {
    [ "$(pointer_events)" -gt "$1" ]
}

# Presses the keys, one after the other, and lets the program take them.
keys() {
    xdotool key --delay 150 "$@"
    sleep 1
}

# Ends the program by "&Beenden" and "&Ja"; fails unless it ends with 0 and said nothing but its
# Wayland messages on standard error.
end_program() {
    keys alt+d b
    expect_title "Bestätigen"
    keys Return
    timeout 60 tail --pid="$pid" -f /dev/null || fail "still running"
    wait "$pid" || fail "ended with $?"
    if grep -v '^\[' "$log" | grep -q .; then
        grep -v '^\[' "$log" >&2
        fail "messages on standard error"
    fi
    pid=
}

# The last place on a surface where the program saw the pointer, as X Y.
pointer_place() {
    grep 'wl_pointer@[0-9]*\.\(enter\|motion\)' "$log" | tail -n 1 |
        sed 's/.*, \([0-9-]*\)\.[0-9]*, \([0-9-]*\)\.[0-9]*)$/\1 \2/'
}

# Sets wx, wy to where the main window's surface stands on the output, found by moving the pointer
# over the output until the window sees it.
find_window() {
    for y in 100 300 500 700 900; do
        for x in 100 300 500 700 900 1100 1300; do
            seen=$(pointer_events)
            xdotool mousemove --window "$window" "$x" "$y"
            sleep 0.2
            if more_pointer_events "$seen"; then
                sleep 0.3
                # shellcheck disable=SC2046 # two numbers, split on purpose
                set -- $(pointer_place)
                wx=$((x - $1))
                wy=$((y - $2))
                return
            fi
        done
    done
    fail "the window is nowhere on the output"
}

# Moves the main window by DX, DY with weston's Super+drag and finds it again.
move_window() {
    xdotool mousemove --window "$window" $((wx + 300)) $((wy + 150)) keydown super mousedown 1
    for step in 1 2 3 4 5 6; do
        xdotool mousemove --window "$window" $((wx + 300 + $1 * step / 6)) \
            $((wy + 150 + $2 * step / 6))
        sleep 0.05
    done
    xdotool mouseup 1 keyup super
    # What the program heard during the move is over before it is asked where the pointer is.
    sleep 1
    find_window
}

# How many menus the program has opened: popups that take the pointer and keys, placed.
menus_opened() {
    grep -c 'xdg_popup@[0-9]*\.configure' "$log"
}

more_menus() {
    [ "$(menus_opened)" -gt "$1" ]
}

# The last menu's place in its parent, as X Y.
last_menu() {
    menu=$(sed -n 's/.*-> \(xdg_popup@[0-9]*\)\.grab(.*/\1/p' "$log" | tail -n 1)
    grep "$menu\.configure" "$log" | tail -n 1 |
        sed 's/.*configure(\([0-9-]*\), \([0-9-]*\), .*/\1 \2/'
}

# Right-clicks at X, Y of the main window, opens the submenu "Anordnen" of the context menu and
# closes both.
context_menu_at() {
    point_at $((wx + $1)) $((wy + $2))
    menus=$(menus_opened)
    xdotool click 3
    within_a_minute more_menus "$menus" || fail "no context menu at $1, $2"
    # shellcheck disable=SC2046 # two numbers, split on purpose
    set -- $(last_menu)
    # The second entry, "Anordnen", 22 pixels high.
    point_at $((wx + $1 + 40)) $((wy + $2 + 33))
    menus=$(menus_opened)
    xdotool click 1
    within_a_minute more_menus "$menus" || fail "no submenu"
    keys Escape Escape
}

# Fails unless every menu the program opened after line LINE of its messages lay wholly on the
# output: each popup placed from its parent surface's place, the main window's surface at wx, wy.
menus_on_output() {
    tail -n +$(($1 + 1)) "$log" | sed -n 's/.*\(xdg_surface@[0-9]*\)\.get_popup(new id \(xdg_popup@[0-9]*\), \(xdg_surface@[0-9]*\).*/get \1 \2 \3/p
s/.*-> \(xdg_popup@[0-9]*\)\.grab(.*/grab \1/p
s/.*\(xdg_popup@[0-9]*\)\.configure(\([0-9-]*\), \([0-9-]*\), \([0-9]*\), \([0-9]*\)).*/place \1 \2 \3 \4 \5/p' |
        awk -v main="$surface" -v wx="$wx" -v wy="$wy" -v width="$output_width" \
            -v height="$output_height" '
            BEGIN { x[main] = wx; y[main] = wy }
            $1 == "get" { own[$3] = $2; parent[$3] = $4; menu[$3] = 0 }
            $1 == "grab" { menu[$2] = 1 }
            $1 == "place" && menu[$2] {
                s = own[$2]; x[s] = x[parent[$2]] + $3; y[s] = y[parent[$2]] + $4
                printf "menu at %d, %d, %d × %d\n", x[s], y[s], $5, $6
                if (x[s] < 0 || y[s] < 0 || x[s] + $5 > width || y[s] + $6 > height) bad = 1
            }
            END { exit bad }' || fail "a menu lies off the output"
}

maximised="${output_width}×${output_height}"

start
within_a_minute size_is_set || fail "the window takes no size"
normal=$(window_size)
echo "100 %: $normal"
[ "$normal" != "$maximised" ] || fail "maximised at 100 %"

# The context menu and its submenu near each edge of the output: the window moved to its bottom
# right corner and then to its top left one.
find_window
width=${normal%×*}
height=${normal#*×}
move_window $((output_width - width - wx)) $((output_height - height - wy))
echo "window at $wx, $wy"
mark=$(wc -l <"$log")
context_menu_at $((width - 18)) 200
context_menu_at 100 $((height - 18))
menus_on_output "$mark"
move_window $((-wx)) $((-wy))
echo "window at $wx, $wy"
mark=$(wc -l <"$log")
context_menu_at 16 200
context_menu_at 100 60
menus_on_output "$mark"
! grep -q 'setGrabPopup' "$log" || fail "a submenu opens from another menu than the one open"

keys ctrl+plus
expect_size "Ctrl++, 200 %" "$maximised"
keys ctrl+plus ctrl+minus
expect_size "Ctrl++ and Ctrl+-, 200 %" "$maximised"
keys ctrl+0
expect_size "Ctrl+0, 100 %" "$normal"
keys alt+a 4
expect_size "Zoom 400 %" "$maximised"
keys alt+a 1
expect_size "Zoom 100 %" "$normal"
# weston's key for maximising, which the title bar's button asks for as well.
keys super+shift+m
expect_size "maximised by weston" "$maximised"
keys ctrl+plus
expect_size "maximised by weston, Ctrl++" "$maximised"
keys ctrl+0
expect_size "maximised by weston, Ctrl+0" "$maximised"
end_program

printf '[routeinfo]\nx=57\ny=62\ncx=183\ncy=124\n' >"$folder/layout.ini"
start --zoom 3 "$folder/layout.ini"
expect_size "--zoom 3" "$maximised"
# routeinfo's middle, 211, 155 on the schematic screen at 10, 7 on the page, which lies 2 pixels
# inside the window's frame; the frame below the menu bar and the title bar, which with the
# window's borders take what the 337 rows of the page leave of its height at 100 %.
border=$(((${normal%×*} - 642) / 2))
above=$((${normal#*×} - 337 - border))
x=$((border + 2 + 10 + 3 * 211 + 1))
y=$((above + 2 + 7 + 3 * 155 + 1))
point_at "$x" "$y"
drag_in_steps "$x" "$y" -90 -60
keys alt+d s
expect_title "Speichern"
xdotool type --delay 20 "$folder/saved.ini"
keys Return
within_a_minute grep -q '^cy=' "$folder/saved.ini" || fail "nothing saved"
saved=$(grep -A4 '^\[routeinfo\]' "$folder/saved.ini" | tr -d '\r' | tr '\n' ' ')
echo "dragged at 300 % and saved: $saved"
[ "$saved" = "[routeinfo] x=57 y=62 cx=153 cy=104 " ] || fail "routeinfo saved as $saved"
keys ctrl+0
expect_size "--zoom 3, Ctrl+0" "$normal"
end_program
echo "zoomed, maximised, dragged, saved and ended under Wayland"
