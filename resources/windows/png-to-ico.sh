#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the PNG images given (square, 1 to 256 pixels) into one Windows icon file, each as a
# PNG entry, as Windows reads them since Vista.
#   png-to-ico.sh output.ico image.png...
set -eu
output=$1
shift

# The little-endian bytes of a number, as printf escapes.
bytes() { # value count
    value=$1 count=$2
    while [ "$count" -gt 0 ]; do
        printf "\\$(printf '%03o' $((value % 256)))"
        value=$((value / 256)) count=$((count - 1))
    done
}

# The width of a PNG, from its IHDR chunk.
png_width() {
    od -An -tu1 -j16 -N4 "$1" | awk '{ print ($1 * 16777216) + ($2 * 65536) + ($3 * 256) + $4 }'
}

temporary=$output.part
{
    bytes 0 2
    bytes 1 2
    bytes $# 2
    offset=$((6 + 16 * $#))
    for png in "$@"; do
        width=$(png_width "$png")
        size=$(wc -c <"$png")
        # 0 stands for 256; colour count, reserved; one plane of 32 bits.
        bytes $((width % 256)) 1
        bytes $((width % 256)) 1
        bytes 0 2
        bytes 1 2
        bytes 32 2
        bytes "$size" 4
        bytes "$offset" 4
        offset=$((offset + size))
    done
    cat "$@"
} >"$temporary"
mv "$temporary" "$output"
