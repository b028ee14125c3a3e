#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Release in build-bench and measures the start-up of tarvilo against a bare QMainWindow of
# the same size with one menu (bench/StartupYardstick.cpp): whole processes under Xvfb with a
# window manager, alternating, ROUNDS times each (15 unless given), from launch until the window
# is visible, and the peak resident memory half a second later (bench/StartupWatch.cpp). Prints
# the medians and the ratios of each round's pair, which the goals put at 1.10 for the time and
# 1.08 for the memory. The content window (bench/StartupContentWindow.cpp), what tarvilo's window
# shows built with nothing behind it, is measured alongside: its ratios are the floor of tarvilo's.
# Needs xvfb-run and openbox (scripts/setup.sh).
# Usage: scripts/startup-bench.sh [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
rounds=${1:-15}

if [ "${STARTUP_BENCH_INSIDE-}" != 1 ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --target tarvilo startup_yardstick startup_content_window startup_watch -j 2 >/dev/null
    STARTUP_BENCH_INSIDE=1 exec xvfb-run --auto-servernum --server-args='-screen 0 1280x1024x24' \
        "$0" "$rounds"
fi

openbox --config-file /dev/null >/dev/null 2>&1 &
wm=$!
trap 'kill $wm' EXIT
sleep 1
work=$(mktemp -d)
trap 'kill $wm; rm -rf "$work"' EXIT

for ((round = 1; round <= rounds; round++)); do
    "$build/bin/startup_watch" "$build/bin/startup_yardstick" >>"$work/yardstick"
    "$build/bin/startup_watch" "$build/bin/startup_content_window" >>"$work/content"
    "$build/bin/startup_watch" "$build/bin/tarvilo" >>"$work/tarvilo"
done

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
range() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s-%s", lo, hi }'; }
# The median of the rounds' own ratios: a round's two starts share the machine's mood of the
# moment, which on a shared machine drifts more than the difference looked for.
ratio() { paste -d' ' "$work/yardstick" "$work/$1" | awk -v f="$2" '{ print $(f + 2) / $f }' | median; }
printf '%-10s %10s %14s %14s %16s\n' "" "rounds" "start ms" "(range)" "peak RSS KiB"
for program in yardstick content tarvilo; do
    printf '%-10s %10d %14s %14s %16s\n' "$program" "$rounds" "$(cut -d' ' -f1 "$work/$program" | median)" \
        "$(cut -d' ' -f1 "$work/$program" | range)" "$(cut -d' ' -f2 "$work/$program" | median)"
done
printf 'start-up %.2f x the yardstick (goal: 1.10 x at most), peak memory %.2f x (goal: 1.08 x)\n' \
    "$(ratio tarvilo 1)" "$(ratio tarvilo 2)"
printf 'the content window alone: start-up %.2f x, peak memory %.2f x\n' \
    "$(ratio content 1)" "$(ratio content 2)"
