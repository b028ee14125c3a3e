#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a fuzz target with clang, libFuzzer and the address and undefined-behaviour sanitizers
# in build-fuzz, runs it for SECONDS (default 600) on a fresh copy of its seed corpus and prints
# libFuzzer's final figures. TARGET is fuzz_ini (the default; fuzz/corpus, with fuzz/ini.dict),
# fuzz_pictures (fuzz/pictures-corpus) or fuzz_project (fuzz/project-corpus, with
# fuzz/project.dict). Findings land in build-fuzz/TARGET-run/artifacts.
# Usage: fuzz.sh [SECONDS] [TARGET]
set -euo pipefail
seconds=${1:-600}
target=${2:-fuzz_ini}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
case $target in
fuzz_ini) corpus=$root/fuzz/corpus dictionary=(-dict="$root/fuzz/ini.dict") run=$build/fuzz-run ;;
fuzz_pictures) corpus=$root/fuzz/pictures-corpus dictionary=() run=$build/$target-run ;;
fuzz_project) corpus=$root/fuzz/project-corpus dictionary=(-dict="$root/fuzz/project.dict") run=$build/$target-run ;;
*) echo "unknown fuzz target $target" >&2; exit 2 ;;
esac

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DTARVILO_SANITIZE=ON -DTARVILO_LIBFUZZER=ON \
    -DTARVILO_BUILD_TESTS=OFF -DTARVILO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target "$target" -j 2

rm -rf "$run"
mkdir -p "$run/corpus" "$run/artifacts"
cp "$corpus"/* "$run/corpus/"
echo "Fuzzing for $seconds s; full log in $run/fuzz.log"
status=0
"$build/bin/$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=64 \
    "${dictionary[@]}" -artifact_prefix="$run/artifacts/" -print_final_stats=1 \
    "$run/corpus" >"$run/fuzz.log" 2>&1 || status=$?

grep -E '^#[0-9]+' "$run/fuzz.log" | tail -n 1
grep -E "^(stat::|Done |==[0-9]+==ERROR|SUMMARY|$target:|artifact_prefix)" "$run/fuzz.log" || true
echo "Corpus: $(find "$run/corpus" -type f | wc -l) inputs; findings: $(find "$run/artifacts" -type f | wc -l)"
exit "$status"
