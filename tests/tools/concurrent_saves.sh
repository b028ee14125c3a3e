#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Two processes of tarvilo-layout save one file at the same time, each changing another section:
# both changes must arrive and every other line keep its bytes, for a file with one name (saved
# by a rename) and for a file with two (saved in place).
# Usage: concurrent_saves.sh TARVILO_LAYOUT [ROUNDS]
set -u
tool=$1
rounds=${2:-200}
# On a file system in memory, where fsync costs nothing, the rounds take seconds, not minutes.
folder=$(mktemp -d -p "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")
trap 'rm -rf "$folder"' EXIT

cat_original() {
    printf '; Skin\r\n[route]\r\nx=1\r\ny=2\r\nfarbe=rot\r\ncx=3\r\ncy=4\r\n\r\n'
    printf '[pan]\r\nx=5\r\ny=6\r\ncx=7\r\ncy=8\r\n[ende]\r\nschluss=1\r\n'
}
cat_original | sed -e '3s/1/11/;4s/2/12/;6s/3/13/;7s/4/14/' \
    -e '10s/5/15/;11s/6/16/;12s/7/17/;13s/8/18/' >"$folder/expected"

failures=0
for kind in one-name two-names; do
    wrong=0
    round=0
    rm -f "$folder/a.ini" "$folder/b.ini"
    cat_original >"$folder/a.ini"
    other=a.ini
    if [ "$kind" = two-names ]; then
        ln "$folder/a.ini" "$folder/b.ini"
        other=b.ini
    fi
    while [ "$round" -lt "$rounds" ]; do
        round=$((round + 1))
        cat_original >"$folder/a.ini"
        "$tool" set "$folder/a.ini" route 11 12 13 14 &
        first=$!
        "$tool" set "$folder/$other" pan 15 16 17 18 &
        second=$!
        wait "$first"
        first=$?
        wait "$second"
        second=$?
        if [ "$first" -ne 0 ] || [ "$second" -ne 0 ] ||
            ! cmp -s "$folder/a.ini" "$folder/expected" ||
            ! [ "$folder/a.ini" -ef "$folder/$other" ]; then
            [ "$wrong" -eq 0 ] && diff "$folder/expected" "$folder/a.ini" | cat -A | head -20
            wrong=$((wrong + 1))
        fi
    done
    echo "$kind: $wrong of $rounds rounds went wrong"
    [ "$wrong" -eq 0 ] || failures=$((failures + 1))
    [ "$(ls -A "$folder" | wc -l)" -eq "$([ "$kind" = two-names ] && echo 3 || echo 2)" ] ||
        { echo "left behind: $(ls -A "$folder")"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ]
