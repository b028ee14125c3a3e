#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: manual-page.sh PROGRAM NAME SUMMARY VERSION OUTPUT [HELP_TEXT...]
# Writes the German manual page of PROGRAM, made from its --help and followed by the sections of
# each help text of resources/help/, gzip-compressed to OUTPUT.
set -eu
program=$1 name=$2 summary=$3 version=$4 output=$5
shift 5
scripts=$(dirname "$0")
help=$("$program" --help)
{
    printf '%s\n' "$help" |
        awk -v name="$name" -v summary="$summary" -v version="$version" \
            -f "$scripts/man-text.awk" -f "$scripts/help-to-man.awk"
    for text in "$@"; do
        awk -f "$scripts/man-text.awk" -f "$scripts/markdown-to-man.awk" "$text"
    done
} | gzip -9n >"$output"
