#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing Tarvilo need, and those named
# as arguments. Does nothing when they are all present already.
set -euo pipefail

packages=(
  # build
  cmake g++ make ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev libvulkan-dev libpng-dev
  # German texts of Qt's own dialogs and context menus
  qt6-translations-l10n
  # fonts that stand in for the skin's faces
  fonts-liberation2 fonts-dejavu-core
  # tests, fuzzing and benchmarks
  libgtest-dev libbenchmark-dev clang libfuzzer-14-dev time
  xvfb xauth xdotool xclip x11-utils libxcb1-dev strace openbox
  # Qt's Wayland plugin and a Wayland compositor to run the program under
  qt6-wayland weston
  dbus at-spi2-core python3-pyatspi
  desktop-file-utils appstream dpkg-dev file lintian
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
