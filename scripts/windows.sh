#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the layout model, tarvilo-layout and their tests for 64-bit Windows with Debian's
# MinGW-w64 cross compiler into build-windows/ (the tool as build-windows/bin/tarvilo-layout.exe),
# runs the tests under Wine, then compares what the Windows tool answers with what the Linux tool
# of build/ answers on the same files (tests/windows/same_answers.sh). Last it packages what was
# built for Windows users into build-windows/package (scripts/windows-package.sh) and tries the
# zip and the installer (tests/windows/package_test.sh). Installs what it needs first (Debian
# packages only, as root or through sudo). Exits non-zero when a test fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh g++-mingw-w64-x86-64-posix wine wine64 googletest
# The Linux tool to compare with, and the fuzz generator that makes the files.
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target tarvilo-layout fuzz_ini

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DTARVILO_GUI=OFF -DTARVILO_BUILD_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DTARVILO_GTEST_SOURCE_DIR=/usr/src/googletest "${launcher[@]}" >/dev/null
cmake --build build-windows -j2

# A Wine of its own, made fresh for this run and removed after it; without a display Wine runs
# console programs all the same.
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/tarvilo-wine.XXXXXX")
# Without a display the prompts to install Wine's .NET and HTML engines would only wait.
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
# One server for every program of the run, instead of one started and stopped for each.
wineserver -p
wineboot --init >/dev/null 2>&1

status=0
ctest --test-dir build-windows --output-on-failure || status=1
bash tests/windows/same_answers.sh "$root" build-windows/bin/tarvilo-layout.exe \
    build/bin/tarvilo-layout build/bin/fuzz_ini 300 || status=1
# After every program for Windows is built.
bash scripts/windows-package.sh
bash tests/windows/package_test.sh "$root" build-windows/package || status=1
exit $status
