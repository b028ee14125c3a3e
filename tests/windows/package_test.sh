#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tries what a Windows user downloads, as scripts/windows-package.sh made it in PACKAGE_DIR: the zip
# unpacked runs as it is; the installer installs silently for the current user and, with
# /ALLUSERS, for all users; the installed program runs; its registry entry says what Apps and
# Features shows; the Start menu holds "Tarvilo" when the editor is in the package; no file type
# is claimed; and the silent uninstall leaves the files and registry as they were before.
# tarvilo.exe, when packaged, must draw a layout with --render; else tarvilo-layout.exe answers.
# Usage: package_test.sh SOURCE_DIR PACKAGE_DIR
# (Wine set up by the caller: WINEPREFIX, WINEDEBUG.)
set -euo pipefail
root=$(realpath "$1")
package=$(realpath "$2")
version=$(sed -n 's/^project(Tarvilo VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
layout=$root/tests/layout/golden/append-section/input
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvilo'

# Wine would put the Start menu entry onto this machine's desktop menus, outside the prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winemenubuilder.exe=d"

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvilo-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# What Windows calls a folder, as a path here.
unix_path() { winepath -u "$1" 2>/dev/null; }
windows_variable() { wine cmd /c echo "%$1%" | tr -d '\r'; }

# Checks that the programs in folder run: tarvilo.exe draws the layout, tarvilo-layout.exe answers.
check_programs() {
    local folder=$1 answer
    answer=$(wine "$folder/tarvilo-layout.exe" --version | tr -d '\r') ||
        fail "tarvilo-layout.exe in $folder ends with an error"
    [ "$answer" = "tarvilo-layout $version" ] ||
        fail "tarvilo-layout.exe in $folder answers '$answer'"
    if [ -f "$folder/tarvilo.exe" ]; then
        rm -f "$work/render.png"
        if wine "$folder/tarvilo.exe" --render "$(winepath -w "$work/render.png")" \
            "$(winepath -w "$layout")"; then
            [ "$(head -c 8 "$work/render.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
                fail "tarvilo.exe --render in $folder wrote no PNG picture"
        else
            fail "tarvilo.exe --render in $folder ends with an error"
        fi
    fi
}

# What the installer may touch: the files of the Windows drive, the user's software registry, and
# of the machine's the keys installers write to (Wine takes half a minute to list all of it).
# Windows' own places for every user's programs and their entries stay once made, as on Windows,
# and the temporary folder is Windows' to clear: the uninstaller's copy of itself waits there for
# the next start of Windows.
snapshot() {
    (cd "$WINEPREFIX/drive_c" &&
        find . ! -path './users/*/AppData/Local/Programs' ! -path './users/*/Temp/*' | sort)
    for registry in 'HKCU\Software /s' 'HKLM\Software' "HKLM\\${key%\\*} /s" \
        'HKLM\Software\Classes\.ini /s'; do
        # shellcheck disable=SC2086 # the key and its option
        { wine reg query $registry 2>&1 || true; } | tr -d '\r' |
            grep -v -F -x -e '' -e "HKEY_CURRENT_USER\\${key%\\*}" || true
    done
}

# The zip: one folder, to be unpacked and run.
zip=$package/Tarvilo-$version-windows-x64.zip
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
[ "$(ls "$work/unpacked")" = "Tarvilo-$version" ] || fail "the zip holds more than its one folder"
unpacked=$work/unpacked/Tarvilo-$version
for file in tarvilo-layout.exe Benutzerhandbuch.txt Lizenz.txt Lizenzhinweise.txt; do
    [ -s "$unpacked/$file" ] || fail "the zip lacks $file"
done
editor=false
if [ -f "$unpacked/tarvilo.exe" ]; then
    editor=true
    for file in LGPL-3.txt Qt-Urheber.txt Schriften-Urheber.txt; do
        [ -s "$unpacked/$file" ] || fail "the zip has tarvilo.exe but lacks $file"
    done
fi
check_programs "$unpacked"

setup=$(winepath -w "$package/Tarvilo-$version-setup.exe")
for mode in 'the current user' 'all users'; do
    if [ "$mode" = 'the current user' ]; then
        root_key=HKCU options=() expected='AppData\Local\Programs\Tarvilo' profile=APPDATA
    else
        root_key=HKLM options=(/ALLUSERS) expected='C:\Program Files\Tarvilo' profile=ProgramData
    fi
    menu=$(unix_path "$(windows_variable $profile)\\Microsoft\\Windows\\Start Menu\\Programs")
    echo "Installing for $mode"
    snapshot >"$work/before"
    wine "$setup" /S "${options[@]}" || fail "$mode: the installation ends with an error"

    entry=$(wine reg query "$root_key\\$key" | tr -d '\r') || true
    value() { printf '%s\n' "$entry" | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }
    folder=$(value InstallLocation)
    case $folder in
        *"$expected") ;;
        *) fail "$mode: installed into '$folder', not $expected" ;;
    esac
    [ "$(value DisplayName)" = Tarvilo ] || fail "$mode: DisplayName is '$(value DisplayName)'"
    [ "$(value DisplayVersion)" = "$version" ] ||
        fail "$mode: DisplayVersion is '$(value DisplayVersion)'"
    [ "$(value Publisher)" = Tarvilo-Projekt ] || fail "$mode: Publisher is '$(value Publisher)'"
    [ "$(value UninstallString)" = "\"$folder\\Deinstallieren.exe\"" ] ||
        fail "$mode: UninstallString is '$(value UninstallString)'"
    icon=$(value DisplayIcon)
    if $editor; then
        [ "$icon" = "$folder\\tarvilo.exe" ] || fail "$mode: DisplayIcon is '$icon'"
    fi
    [ -f "$(unix_path "$icon")" ] || fail "$mode: the icon '$icon' is no installed file"
    installed=$(unix_path "$folder")
    size=$(($(value EstimatedSize)))
    actual=$(du -sk --apparent-size "$installed" | cut -f1)
    ((size > 0 && size * 10 >= actual * 9 && size * 10 <= actual * 11)) ||
        fail "$mode: EstimatedSize $size KiB for $actual KiB of files"

    check_programs "$installed"
    for file in Benutzerhandbuch.txt Lizenz.txt Lizenzhinweise.txt; do
        cmp -s "$unpacked/$file" "$installed/$file" || fail "$mode: $file differs from the zip's"
    done
    if $editor; then
        [ -f "$menu/Tarvilo.lnk" ] || fail "$mode: no Start menu entry Tarvilo"
    elif [ -e "$menu/Tarvilo.lnk" ]; then
        fail "$mode: a Start menu entry Tarvilo without the editor"
    fi
    for classes in HKCU HKLM; do
        if wine reg query "$classes\\Software\\Classes\\.ini" /s | grep -qi tarvilo; then
            fail "$mode: the installation claims .ini"
        fi
    done

    echo "Uninstalling for $mode"
    # The uninstaller goes on in a copy of itself in the temporary folder and returns at once.
    wine "$(winepath -w "$installed/Deinstallieren.exe")" /S ||
        fail "$mode: the uninstaller ends with an error"
    for _ in $(seq 120); do
        [ -e "$installed" ] || break
        sleep 0.5
    done
    if [ -e "$installed" ]; then
        fail "$mode: the uninstall leaves $folder"
    fi
    snapshot >"$work/after"
    if ! diff "$work/before" "$work/after" >"$work/left"; then
        fail "$mode: the uninstall leaves behind what it did not find:"
        cat "$work/left"
    fi
done

if ((failures)); then
    echo "package_test: $failures failures"
    exit 1
fi
echo "package_test: the zip and the installer work for the current user and for all users"
