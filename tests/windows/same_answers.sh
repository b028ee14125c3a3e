#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs tarvilo-layout of the Linux build and tarvilo-layout.exe under Wine with the same arguments
# on the same files: the golden inputs, the fuzz corpus, a name in several scripts and COUNT files
# of the fuzz generator. show, check, set, diff and reset must give the same output, the same exit
# status and the same file bytes; only the Windows tool's own line ends may be CRLF.
# Usage: same_answers.sh SOURCE_DIR WINDOWS_TOOL LINUX_TOOL FUZZ_INI [COUNT]
# (Wine set up by the caller: WINEPREFIX, WINEDEBUG.)
set -euo pipefail
root=$1
windows_tool=$(realpath "$2")
linux_tool=$(realpath "$3")
fuzz=$(realpath "$4")
count=${5:-200}
jobs=2
export LC_ALL=C.UTF-8

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvilo-same.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/inputs"
for dir in "$root"/tests/layout/golden/*/; do
    [ -f "$dir/input" ] && cp "$dir/input" "$work/inputs/golden-$(basename "$dir").ini"
done
cp "$root"/fuzz/corpus/* "$work/inputs/"
cp "$root/tests/layout/golden/utf8-bom/input" "$work/inputs/Grüße – Λ 日本.ini"
"$fuzz" "$root/fuzz/corpus" "$count" "$work/inputs"

# The plan: one line per call, tab-separated: the worker, the call's number, its arguments.
# The calls of one file stay with one worker, in order.
sections=(route pan north birdview center zoomin zoomwin zoomout to from distance largedummy
    menu info routeinfo nextinfo infobar schematic schematic2 frobnicate)
values=(0 1 -1 48 240 320 -2147483648 2147483647 +7 007 12x)
RANDOM=20261217
plan=$work/plan
: >"$plan"
n=0
i=0
for path in "$work"/inputs/*; do
    file=$(basename "$path")
    worker=$((i % jobs))
    section=${sections[RANDOM % ${#sections[@]}]}
    set_values=()
    for _ in 1 2 3 4; do set_values+=("${values[RANDOM % ${#values[@]}]}"); done
    {
        printf '%s\t%s\tshow\t%s\n' $worker $((n++)) "$file"
        printf '%s\t%s\tcheck\t%s\n' $worker $((n++)) "$file"
        printf '%s\t%s\tset\t%s\t%s\t%s\t%s\t%s\t%s\n' $worker $((n++)) "$file" "$section" "${set_values[@]}"
        printf '%s\t%s\tdiff\torig/%s\t%s\n' $worker $((n++)) "$file" "$file"
        if ((i % 3 == 0)); then
            printf '%s\t%s\treset\t%s\n' $worker $((n++)) "$file"
        fi
    } >>"$plan"
    i=$((i + 1))
done
echo "Comparing $n calls on $i files"

# Runs the calls of worker with the tool of system in the system's own copy of the files.
run_worker() {
    local system=$1 worker=$2 owner id status
    local -a tool arguments
    if [ "$system" = windows ]; then tool=(wine "$windows_tool"); else tool=("$linux_tool"); fi
    cd "$work/$system"
    while IFS=$'\t' read -r -a arguments; do
        owner=${arguments[0]}
        id=${arguments[1]}
        [ "$owner" = "$worker" ] || continue
        for attempt in 1 2; do
            status=0
            "${tool[@]}" "${arguments[@]:2}" >"$work/out-$system/$id.out" \
                2>"$work/out-$system/$id.err" </dev/null || status=$?
            # Wine on a busy machine now and then fails to start a program: exit status 1 and
            # not a word, which the tool never answers.
            [ $status -ne 0 ] && [ ! -s "$work/out-$system/$id.out" ] &&
                [ ! -s "$work/out-$system/$id.err" ] && [ "$system" = windows ] || break
        done
        echo $status >"$work/out-$system/$id.status"
    done <"$plan"
}

for system in linux windows; do
    mkdir -p "$work/$system/orig" "$work/out-$system"
    cp "$work"/inputs/* "$work/$system/"
    cp "$work"/inputs/* "$work/$system/orig/"
    started=$SECONDS
    for ((worker = 0; worker < jobs; worker++)); do
        run_worker $system $worker &
    done
    wait
    echo "$system: $((SECONDS - started)) s"
done

# The Windows tool's own line ends are CR LF; a CR before them that came from a file stays.
find "$work/out-windows" -name '*.out' -o -name '*.err' | xargs -d '\n' sed -i 's/\r$//'
failures=0
while read -r _ linux _ windows _; do
    failures=$((failures + 1))
    if [ $failures -le 20 ]; then
        id=$(basename "${linux%.*}")
        echo "DIFFERENT: $(basename "$linux") of tarvilo-layout $(awk -F '\t' -v id="$id" \
            '$2 == id { for (i = 3; i <= NF; i++) printf "%s ", $i }' "$plan")"
        diff "$linux" "$windows" | head -5 || true
    fi
done < <(diff -rq "$work/out-linux" "$work/out-windows" | grep '^Files' || true)
for path in "$work"/inputs/*; do
    file=$(basename "$path")
    if ! cmp -s "$work/linux/$file" "$work/windows/$file"; then
        failures=$((failures + 1))
        echo "DIFFERENT: the bytes of $file after the calls"
    fi
done
if [ $failures -gt 0 ]; then
    echo "FAIL: $failures differences between the Linux and the Windows tool"
    exit 1
fi
echo "The Linux and the Windows tool gave the same answers to $n calls on $i files"
