#!/usr/bin/env bash
# Builds Release in build-bench, runs the layout benchmark and prints the ratios that the goals
# name: read (`show`) within 3x of cat, save (`reset`) within 1.5x of writing, flushing and
# renaming the same bytes, and time linear in the size (4x the size at most 4.5x the time); then
# the time per step of dragging an element through the window at 100 % (under 2 ms) and at 400 %
# (under 4 ms).
# Extra arguments go to the benchmark, e.g. --benchmark_repetitions=5.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVILO_BUILD_BENCHMARKS=ON \
    >/dev/null
cmake --build "$build" --target layout_bench -j 2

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

# Dragging an element across the map screen through the window, offscreen, at 100 % and 400 %:
# time per step.
echo
cmake --build "$build" --target drag_bench -j 2 >/dev/null
for factor in 1 4; do
    QT_QPA_PLATFORM=offscreen "$build/bin/drag_bench" "$factor"
done
