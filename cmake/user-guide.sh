#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the user guide to standard output: its chapters, then the help on mouse and keys that the
# window shows on F1. The Debian package and the Windows package both ship it.
set -eu
help=$(dirname "$0")/../resources/help
cat "$help/handbuch.md" "$help/maus-und-tasten.md"
