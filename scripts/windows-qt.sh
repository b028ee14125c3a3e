#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt for 64-bit Windows, statically, with Debian's MinGW-w64 cross compiler (posix threads)
# from Debian's own source package of the host's Qt (qt6-base), and prints the folder it is
# installed in. Only what the editor uses: Core, Gui, Widgets, Test, the Windows and the offscreen
# platform, PNG/BMP/GIF/JPEG; zlib, libpng, libjpeg, PCRE2, HarfBuzz and FreeType are Qt's own
# copies. The host's Qt tools (moc, rcc, uic) serve the build (QT_HOST_PATH).
#
# The result is kept in ${XDG_CACHE_HOME:-$HOME/.cache}/tarvilo/qt-<version>-<recipe>, where
# <recipe> is a hash of everything that decides what is built (source package, patches, options,
# compiler); a finished folder is reused, a changed recipe builds anew. The first build takes about
# 45 minutes on two idle cores, hours on a busy machine, as it runs at low priority; its log is
# build.log in the cache folder.
# Needs patch, perl (Qt's header tool), the MinGW-w64 compilers and the host's Qt (qt6-base-dev,
# qt6-base-dev-tools); installs nothing itself.
set -euo pipefail

version=6.4.2
package_version=6.4.2+dfsg-10
# Debian's own patches that touch what is built here: the fix of QTextLayout's overflow
# (CVE-2023-32763). The others are about network, SQL, other CPUs or Debian's own packaging.
patches=(cve-2023-32763.diff)
# Qt's Windows tablet support includes the Wintab header, which Debian's tarball leaves out; the
# editor takes no tablet events. With OpenGL off, the Windows platform of 6.4.2 still compiles its
# check for software OpenGL unless dynamic OpenGL is off as well.
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_pkg_config=OFF
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_opengl=OFF
    -DFEATURE_dynamicgl=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_direct2d=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_testlib=ON
    -DFEATURE_widgets=ON
    -DFEATURE_png=ON
    -DFEATURE_jpeg=ON
    -DFEATURE_gif=ON
    -DFEATURE_freetype=ON
    -DFEATURE_harfbuzz=ON
    -DFEATURE_pcre2=ON
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_doubleconversion=OFF
)
toolchain='set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
'
host_qt=/usr/lib/x86_64-linux-gnu/cmake

recipe=$( {
    echo "$package_version"
    printf '%s\n' "${patches[@]}" "${options[@]}"
    echo "$toolchain"
    x86_64-w64-mingw32-g++-posix --version | head -n 1
} | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tarvilo
prefix=$cache/qt-$version-$recipe
mkdir -p "$cache"

# One build at a time: a second run waits for the first and then takes its result.
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

echo "Building Qt $version for Windows into $prefix (about 45 minutes on two idle cores, more on a busy machine; log: $prefix.log)" >&2
work=$cache/qt-$version-$recipe.work
# A build that was cut short (the machine stopped, the session ended) goes on where it stopped once
# its sources are in place and configured: the recipe, which names the folder, is the same.
[ -f "$work/configured" ] || rm -rf "$work"
rm -rf "$prefix"
mkdir -p "$work"
resumed=
[ -f "$work/configured" ] && resumed=", the last part of a build cut short"
[ -n "$resumed" ] || : >"$prefix.log"
start=$(date +%s)
(
    set -x
    cd "$work"
    if [ ! -f configured ]; then
        # Debian's source of the same archive the machine installs from, through a source list
        # of its own, so that the machine's sources stay as they are.
        archive=$(grep -rhE '^(URIs:|deb) ' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null |
            grep -oE 'https?://[^ ]*/debian/?( |$)' | head -n 1 | tr -d ' ')
        archive=${archive:-http://deb.debian.org/debian}
        suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
        mkdir -p apt/lists/partial apt/cache/archives/partial
        echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${archive%/} $suite main" >apt/sources.list
        apt=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
            -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache" -o APT::Sandbox::User=root)
        apt-get "${apt[@]}" update
        apt-get "${apt[@]}" source --download-only "qt6-base=$package_version"
        mkdir src
        tar -xf qt6-base_*.orig.tar.xz -C src --strip-components=1
        tar -xf qt6-base_*.debian.tar.xz
        for p in "${patches[@]}"; do
            patch -d src -p1 --forward <"debian/patches/$p"
        done
        printf '%s' "$toolchain" >toolchain.cmake
        cmake -S src -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_qt" \
            -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}"
        touch configured
    fi
    nice -n 15 cmake --build build -j2
    cmake --install build
) >>"$prefix.log" 2>&1 || {
    echo "The build of Qt for Windows failed; the end of $prefix.log:" >&2
    tail -n 40 "$prefix.log" >&2
    exit 1
}
mv "$prefix.log" "$prefix/build.log"
rm -rf "$work"
echo "$(($(date +%s) - start)) s$resumed, $(du -sm "$prefix" | cut -f1) MB" >"$prefix/build-time.txt"
touch "$prefix/.complete"
echo "$prefix"
