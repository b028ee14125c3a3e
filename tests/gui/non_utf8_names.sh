#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# File names that are not UTF-8 on the program's command line: --render reads the layout file of
# exactly the given bytes and writes the picture under exactly the given bytes.
# Usage: non_utf8_names.sh TARVILO
set -u
tarvilo=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
layout=$(printf '\344\366\374.ini')
picture=$(printf '\344.png')
printf '[route]\r\nx=100\r\ny=60\r\ncx=20\r\ncy=30\r\n' >"$folder/$layout"
cp "$folder/$layout" "$folder/plain.ini"
"$tarvilo" --render "$folder/plain.png" "$folder/plain.ini" || exit 1
"$tarvilo" --render "$folder/$picture" "$folder/$layout" || exit 1
[ -f "$folder/$picture" ] || { echo "FAIL: no picture under the given name: $(ls "$folder")"; exit 1; }
cmp "$folder/$picture" "$folder/plain.png" || { echo "FAIL: not the layout of the file"; exit 1; }
[ "$(ls -A "$folder" | wc -l)" -eq 4 ] || { echo "FAIL: other files: $(ls -A "$folder")"; exit 1; }
