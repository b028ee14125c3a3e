#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Release in build-bench, runs the layout benchmark and prints the ratios that the goals
# name: read (`show`) within 3x of cat, save (`reset`) within 1.5x of writing, flushing and
# renaming the same bytes, and time linear in the size (4x the size at most 4.5x the time).
# Then it times whole processes on two 64 MB files, one with the layout in the middle and one
# with only two layout sections near the start: `tarvilo-layout show` within 1.2x of
# `cat FILE > /dev/null`, and `tarvilo-layout reset` within 1.1x of safe_save_floor (read in
# 1 MiB pieces, write a new file, fsync, rename, fsync the folder), on each.
# Then the most memory show and reset take, on 1 MB and 64 MB files. Last, the time per step of
# dragging an element through the window at 100 % (under 2 ms) and at 400 % (under 4 ms, also
# with skin pictures), loading a folder of skin pictures (under 50 ms) and refusing a picture that
# claims a huge size (under 1 s), and the memory that the undo history takes per step.
# Extra arguments go to the benchmark, e.g. --benchmark_repetitions=5; TARVILO_BENCH_RUNS sets
# the runs of each whole process (default 21), whose medians are compared.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVILO_BUILD_BENCHMARKS=ON \
    >/dev/null
cmake --build "$build" --target layout_bench make_bench_file safe_save_floor tarvilo-layout undo_bench\
    -j 2

csv=$build/layout_bench.csv
"$build/bin/layout_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_out="$csv" --benchmark_out_format=csv "$@"

# The medians: op,size -> real time in ms and file bytes.
awk -F, '
    /_median"?,/ {
        name = $1; gsub(/"/, "", name)
        split(name, part, "/")
        op = part[1]; size = part[2]
        unit = $5; gsub(/"/, "", unit)
        t = $3 * (unit == "us" ? 0.001 : unit == "ns" ? 0.000001 : unit == "s" ? 1000 : 1)
        time[op, size] = t; bytes[op, size] = $(NF - 1)
        if (!(size in seen)) { seen[size] = 1; sizes[++n] = size }
    }
    function verdict(ok) { return ok ? "met" : "MISSED" }
    END {
        printf "\n%-10s %12s %12s %12s %8s %12s %12s %8s\n", "other", "file bytes", "read ms",
               "cat ms", "ratio", "save ms", "put ms", "ratio"
        for (i = 1; i <= n; i++) {
            s = sizes[i]
            r = time["Read", s] / time["Cat", s]; w = time["Save", s] / time["Put", s]
            printf "%-10s %12d %12.3f %12.3f %8.2f %12.3f %12.3f %8.2f\n", s, bytes["Read", s],
                   time["Read", s], time["Cat", s], r, time["Save", s], time["Put", s], w
            readOk[i] = r <= 3; saveOk[i] = w <= 1.5
        }
        print ""
        for (i = 1; i <= n; i++)
            printf "read within 3x of cat at %s: %s; save within 1.5x of put: %s\n", sizes[i],
                   verdict(readOk[i]), verdict(saveOk[i])
        # 4x the size may cost 4.5x the time: a size ratio q allows q^(ln 4.5 / ln 4).
        split("Read Save", ops, " ")
        for (k = 1; k <= 2; k++) {
            op = ops[k]
            for (i = 2; i <= n; i++) {
                q = bytes[op, sizes[i]] / bytes[op, sizes[i - 1]]
                allowed = exp(log(q) * log(4.5) / log(4))
                grow = time[op, sizes[i]] / time[op, sizes[i - 1]]
                printf "%s %s -> %s: size x%.1f, time x%.1f (allowed x%.1f): %s\n", op,
                       sizes[i - 1], sizes[i], q, grow, allowed, verdict(grow <= allowed)
            }
        }
    }' "$csv"

# Whole processes, interleaved so that a busy machine disturbs all alike, on two 64 MB files:
# "middle" has the layout in the middle, where reading can stop; "sparse" has only two layout
# sections near the start, so that every byte must be scanned (after the first reset the other
# seventeen stand at its end). Wall time is what the goals name; the processor time (user +
# system) is also given, since it hardly depends on what else the machine does.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shapes="middle sparse"
for shape in $shapes; do
    "$build/bin/make_bench_file" "$work/$shape.ini" $((64 << 20)) "$shape"
    "$build/bin/tarvilo-layout" reset "$work/$shape.ini" # from now on every save writes the same bytes
done
run() {
    file=$work/$1.ini
    case $2 in
    cat) cat "$file" ;;
    show) "$build/bin/tarvilo-layout" show "$file" ;;
    floor) "$build/bin/safe_save_floor" "$file" ;;
    reset) "$build/bin/tarvilo-layout" reset "$file" ;;
    esac >/dev/null
}
runs=${TARVILO_BENCH_RUNS:-21}
for ((i = 0; i < runs; i++)); do
    for shape in $shapes; do
        for op in cat show floor reset; do
            TIMEFORMAT="$shape/$op %3R %3U %3S"
            time run "$shape" "$op"
        done
    done
done 2>&1 | awk -v shapes="$shapes" -v middle="$(stat -c %s "$work/middle.ini")" \
    -v sparse="$(stat -c %s "$work/sparse.ini")" '
    { n[$1]++; wall[$1, n[$1]] = $2 * 1000; cpu[$1, n[$1]] = ($3 + $4) * 1000 }
    function median(times, op,    i, j, k, v, m) {
        m = n[op]
        for (i = 1; i <= m; i++) v[i] = times[op, i]
        for (i = 2; i <= m; i++)
            for (j = i; j > 1 && v[j - 1] > v[j]; j--) { k = v[j]; v[j] = v[j - 1]; v[j - 1] = k }
        return m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
    }
    function compare(what, op, base, goal,    w, bw, c, bc) {
        w = median(wall, op); bw = median(wall, base); c = median(cpu, op); bc = median(cpu, base)
        printf "  %s: wall %.0f / %.0f ms = %.2f (goal %.1f: %s), processor %.0f / %.0f ms = %.2f\n",
               what, w, bw, w / bw, goal, w <= goal * bw ? "met" : "MISSED", c, bc, c / bc
    }
    END {
        split(shapes, shape, " ")
        bytes["middle"] = middle; bytes["sparse"] = sparse
        printf "\nwhole processes, medians of %d runs:\n", n["middle/cat"]
        for (s = 1; s in shape; s++) {
            printf "%s, a %d-byte file:\n", shape[s], bytes[shape[s]]
            compare("show / cat", shape[s] "/show", shape[s] "/cat", 1.2)
            compare("reset / safe_save_floor", shape[s] "/reset", shape[s] "/floor", 1.1)
        }
    }'

# The most memory that show and reset take (maximum resident set) on 1 MB and 64 MB files of both
# shapes: it stays flat with the file's size.
echo
for shape in $shapes; do
    "$build/bin/make_bench_file" "$work/small-$shape.ini" $((1 << 20)) "$shape"
    for op in show reset; do
        for file in "$work/small-$shape.ini" "$work/$shape.ini"; do
            /usr/bin/time -f %M -o "$work/rss" "$build/bin/tarvilo-layout" "$op" "$file" >/dev/null
            printf '%s %s: %s KiB on %s bytes\n' "$shape" "$op" "$(cat "$work/rss")" \
                "$(stat -c %s "$file")"
        done
    done
done

# Dragging an element across the map screen through the window, offscreen, at 100 % and 400 %,
# and all twenty elements together at 400 %: time per step; at 400 % also with a skin picture on
# every element and a screenshot under both screens.
echo
cmake --build "$build" --target drag_bench picture_folder_bench paste_bench -j 2 >/dev/null
for factor in 1 4; do
    QT_QPA_PLATFORM=offscreen "$build/bin/drag_bench" "$factor"
done
QT_QPA_PLATFORM=offscreen "$build/bin/drag_bench" 4 all
QT_QPA_PLATFORM=offscreen "$build/bin/drag_bench" 4 pictures

# Loading a folder of twenty skin pictures, and refusing one that claims 30,000 × 30,000 pixels.
echo
QT_QPA_PLATFORM=offscreen "$build/bin/picture_folder_bench"

# A paste of nineteen overlapping rows into the element table, its undo and redo.
echo
QT_QPA_PLATFORM=offscreen "$build/bin/paste_bench"

# The undo history's memory per step.
echo
"$build/bin/undo_bench"
