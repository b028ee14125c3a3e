#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Release in build-bench and measures the start-up of tarvilo against a bare QMainWindow of
# the same size with one menu (bench/StartupYardstick.cpp): whole processes under Xvfb with a
# window manager, alternating, ROUNDS times each (15 unless given), from launch until the window
# is visible, and the peak resident memory once it is. Prints the medians and the ratios, which
# the goal puts at 1.15 at most. Needs xvfb-run, openbox and xdotool (scripts/setup.sh).
# Usage: scripts/startup-bench.sh [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
rounds=${1:-15}

if [ "${STARTUP_BENCH_INSIDE-}" != 1 ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --target tarvilo startup_yardstick -j 2 >/dev/null
    STARTUP_BENCH_INSIDE=1 exec xvfb-run --auto-servernum --server-args='-screen 0 1280x1024x24' \
        "$0" "$rounds"
fi

openbox --config-file /dev/null >/dev/null 2>&1 &
wm=$!
trap 'kill $wm' EXIT
sleep 1
work=$(mktemp -d)
trap 'kill $wm; rm -rf "$work"' EXIT

# Starts PROGRAM, waits until its window TITLE is visible and prints the milliseconds that took
# and the peak resident memory in KiB; then ends the program.
measure() {
    local program=$1 title=$2 start pid
    start=$(date +%s%N)
    "$program" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" --name "^$title\$" >/dev/null 2>&1; do
        sleep 0.005
    done
    local elapsed=$((($(date +%s%N) - start) / 1000000))
    sleep 0.5 # whatever the first paint still costs
    local peak
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$elapsed $peak"
}

for ((round = 1; round <= rounds; round++)); do
    measure "$build/bin/startup_yardstick" Yardstick >>"$work/yardstick"
    measure "$build/bin/tarvilo" 'Tarvilo V0\.1\.1' >>"$work/tarvilo"
done

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
range() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s-%s", lo, hi }'; }
yt=$(cut -d' ' -f1 "$work/yardstick" | median)
ym=$(cut -d' ' -f2 "$work/yardstick" | median)
tt=$(cut -d' ' -f1 "$work/tarvilo" | median)
tm=$(cut -d' ' -f2 "$work/tarvilo" | median)
printf '%-10s %10s %14s %14s %16s\n' "" "rounds" "start ms" "(range)" "peak RSS KiB"
printf '%-10s %10d %14s %14s %16s\n' yardstick "$rounds" "$yt" "$(cut -d' ' -f1 "$work/yardstick" | range)" "$ym"
printf '%-10s %10d %14s %14s %16s\n' tarvilo "$rounds" "$tt" "$(cut -d' ' -f1 "$work/tarvilo" | range)" "$tm"
awk -v yt="$yt" -v tt="$tt" -v ym="$ym" -v tm="$tm" 'BEGIN {
    printf "start-up %.2f x the yardstick, peak memory %.2f x (goal: 1.15 x at most for both)\n",
           tt / yt, tm / ym }'
