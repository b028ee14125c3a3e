#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs tarvilo-layout under strace, which makes system calls fail or wait: a failed save must
# name the file and the cause and leave the folder exactly as it was, and a folder renamed in the
# middle of a save must not keep a temporary file.
# Usage: injected_failures.sh TARVILO_LAYOUT
set -u
tool=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
strace -o /dev/null true 2>/dev/null || { echo "SKIP: strace cannot trace here"; exit 77; }
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
original='; Skin\r\n[route]\r\nx=1\r\n'

# A new folder d with the file a.ini.
fresh_folder() {
    rm -rf "$folder/d" "$folder/d2"
    mkdir "$folder/d"
    printf "$original" >"$folder/d/a.ini"
}

# Expects "set" under the strace options $1 to fail with the German cause $2.
expect_cause() {
    fresh_folder
    cp "$folder/d/a.ini" "$folder/original"
    # shellcheck disable=SC2086
    strace -o /dev/null $1 "$tool" set "$folder/d/a.ini" route 9 9 9 9 2>"$folder/err"
    status=$?
    [ "$status" -eq 1 ] || fail "$1: exit status $status"
    [ "$(cat "$folder/err")" = "tarvilo-layout: nach $folder/d/a.ini kann nicht geschrieben werden. ($2)" ] ||
        fail "$1: $(cat "$folder/err")"
    cmp -s "$folder/d/a.ini" "$folder/original" || fail "$1: the file changed"
    [ "$(ls -A "$folder/d")" = a.ini ] || fail "$1: left behind: $(ls -A "$folder/d")"
}
expect_cause "-e inject=fsync:error=EIO" "Ein-/Ausgabefehler"
expect_cause "-e inject=pwrite64:error=ENOSPC" "Datenträger voll"
expect_cause "-e inject=flock:error=EBADF" "Systemfehler 9: Bad file descriptor"
expect_cause "-e inject=rename,renameat,renameat2:error=EDQUOT" "Speicherkontingent erschöpft"

# File systems without locks, or that cannot refuse to replace a file, still get the new file.
for missing in flock:error=ENOLCK renameat2:error=EINVAL; do
    fresh_folder
    for file in a.ini new.ini; do
        strace -o /dev/null -e inject=$missing "$tool" set "$folder/d/$file" route 9 9 9 9 ||
            fail "$missing: $file not saved"
        grep -q '^x=9' "$folder/d/$file" || fail "$missing: $file not updated"
    done
    [ "$(ls -A "$folder/d" | tr '\n' ' ')" = "a.ini new.ini " ] ||
        fail "$missing: $(ls -A "$folder/d")"
done

# The folder is renamed while the save waits in front of its rename: the save completes in the
# renamed folder, which holds nothing else afterwards.
fresh_folder
strace -o /dev/null -e inject=rename,renameat,renameat2:delay_enter=2000000 \
    "$tool" set "$folder/d/a.ini" route 9 9 9 9 &
pid=$!
tries=1000
until [ "$(ls -A "$folder/d" | wc -l)" -gt 1 ] || [ "$tries" -eq 0 ]; do
    tries=$((tries - 1))
    sleep 0.01
done
[ "$tries" -gt 0 ] || fail "no temporary file appeared"
mv "$folder/d" "$folder/d2"
wait "$pid" || fail "the save into the renamed folder failed"
[ "$(ls -A "$folder/d2")" = a.ini ] || fail "renamed folder: $(ls -A "$folder/d2")"
grep -q '^x=9' "$folder/d2/a.ini" || fail "the renamed folder's file was not updated"

[ "$failures" -eq 0 ]
