#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: manual-page.sh PROGRAM NAME SUMMARY VERSION OUTPUT
# Writes the German manual page of PROGRAM, made from its --help, gzip-compressed to OUTPUT.
set -eu
help=$("$1" --help)
printf '%s\n' "$help" |
    awk -v name="$2" -v summary="$3" -v version="$4" -f "$(dirname "$0")/help-to-man.awk" |
    gzip -9n >"$5"
