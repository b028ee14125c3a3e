#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: install_tree.sh BUILD_DIR APP_ID VERSION
# Installs the build into a temporary prefix and checks what lands where.
set -euo pipefail
build=$1 app_id=$2 version=$3
source "$(dirname "$0")/check_tree.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unset DESTDIR

cmake --install "$build" --prefix "$tmp/usr" >/dev/null
check_tree "$tmp" "$app_id" "$version"
echo "installed tree is complete"
