#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the window's code (src/gui, src/widgets, src/app) asks the preprocessor for no
# system: what differs between Linux and Windows lives in files of its own per system, which the
# build picks (as app/ProgramArgumentsPosix.cpp and app/ProgramArgumentsWindows.cpp).
# Usage: no_system_checks_in_gui.sh SOURCE_DIR
set -u
cd "$1/src" || exit 2

systems='_WIN32|_WIN64|WIN32|__MINGW32__|__MINGW64__|_MSC_VER|__linux__|__unix__|__APPLE__|Q_OS_[A-Z0-9_]+'
found=$(grep -rnE "^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif)\b.*\b($systems)\b" gui widgets app)
if [ -n "$found" ]; then
    echo "FAIL: the window's code asks which system it is built for:"
    echo "$found"
    exit 1
fi
echo "no system check in src/gui, src/widgets and src/app"
