#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the rooms under src/gui/ include only the rooms beneath them: each line of the
# table below names a room and the rooms it may include besides itself. A room missing from the
# table, an include of a room not listed for it, or an include of the window fails.
# Usage: room_includes.sh SOURCE_DIR
set -u
cd "$1/src/gui" || exit 2

allowed() {
    case $1 in
    selection | form | files) echo "" ;;
    dialogs) echo "form files" ;;
    preview) echo "form selection" ;;
    editing) echo "form selection preview" ;;
    pictures) echo "form selection preview editing dialogs files" ;;
    overview) echo "dialogs editing files form selection preview" ;;
    document) echo "dialogs editing files form preview" ;;
    project) echo "dialogs editing files overview pictures preview" ;;
    *) return 1 ;;
    esac
}

status=0
for room in */; do
    room=${room%/}
    if ! may=$(allowed "$room"); then
        echo "FAIL: room src/gui/$room/ has no line in $0"
        status=1
        continue
    fi
    for file in "$room"/*; do
        for included in $(sed -n 's|^#include "gui/\(.*\)"|\1|p' "$file"); do
            target=${included%%/*}
            [ "$target" = "$room" ] && continue
            case " $may " in *" $target "*) continue ;; esac
            echo "FAIL: src/gui/$file includes gui/$included, above or beside its room"
            status=1
        done
    done
done
exit $status
