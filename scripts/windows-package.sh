#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes what a Windows user downloads from the programs in build-windows/bin (or BIN_DIR):
# build-windows/package/Tarvilo-VERSION-windows-x64.zip, one folder to unpack and run from, and
# Tarvilo-VERSION-setup.exe, the installer (NSIS, resources/windows/setup.nsi). Both hold
# tarvilo-layout.exe, tarvilo.exe when it has been built, the user guide and the licences; Qt's
# licence and where its source is to be had come with tarvilo.exe, the one program built with Qt.
# Installs NSIS first (a Debian package, as scripts/setup.sh does).
# Usage: windows-package.sh [BIN_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(realpath "${1:-$root/build-windows/bin}")
out=$root/build-windows/package

bash "$root/scripts/setup.sh" nsis
version=$(sed -n 's/^project(Tarvilo VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
contact=$(sed -n 's/^Upstream-Contact: .*<\(.*\)>/\1/p' "$root/resources/debian/copyright")
name=Tarvilo-$version
stage=$out/$name
rm -rf "$out"
mkdir -p "$stage"

# Notepad of older Windows takes a text for UTF-8 only by its byte order mark, and wants CR LF.
windows_text() {
    printf '\xef\xbb\xbf'
    sed 's/\r*$/\r/'
}

# The copyright files of the Debian packages named, each under its name and version.
debian_copyright() {
    for package in "$@"; do
        dpkg-query -W -f='Debian-Paket ${Package} ${Version}\n\n' "$package"
        cat "/usr/share/doc/$package/copyright"
        echo
    done
}

x86_64-w64-mingw32-strip -o "$stage/tarvilo-layout.exe" "$bin/tarvilo-layout.exe"
sh "$root/cmake/user-guide.sh" | windows_text >"$stage/Benutzerhandbuch.txt"
windows_text <"$root/LICENSE" >"$stage/Lizenz.txt"
notice=$(
    cat <<EOF
Tarvilo $version

Tarvilo ist freie Software: Sie dürfen es unter den Bedingungen der GNU General Public
License, Version 3 oder (nach Ihrer Wahl) jeder späteren Version, weitergeben und ändern;
ihr Text steht in Lizenz.txt. Tarvilo wird ohne jede Gewährleistung bereitgestellt. Den
Quelltext von Tarvilo gibt das Tarvilo-Projekt ($contact) heraus.
EOF
)

# The installer's own icon is the program's, when the build made one.
icon=$root/build-windows/resources/windows/tarvilo.ico
options=()
[ -f "$icon" ] && options+=(-DICON="$icon")
if [ -f "$bin/tarvilo.exe" ]; then
    options+=(-DEDITOR)
    x86_64-w64-mingw32-strip -o "$stage/tarvilo.exe" "$bin/tarvilo.exe"
    # The version of Debian's source package that the Qt in tarvilo.exe is built from.
    qt_version=$(sed -n 's/^package_version=//p' "$root/scripts/windows-qt.sh")
    [ -n "$qt_version" ] || { echo "scripts/windows-qt.sh names no package_version" >&2; exit 1; }
    translations_version=$(dpkg-query -W -f='${source:Version}' qt6-translations-l10n)
    notice+=$'\n\n'$(
        cat <<EOF
tarvilo.exe enthält Qt ${qt_version%%+*} (das Modul qtbase mit den Bibliotheken, die es
mitbringt, und Qts deutsche Übersetzungen), fest eingebunden. Qt steht unter der GNU Lesser
General Public License, Version 3 (LGPL-3.txt, eine Ergänzung der GPL in Lizenz.txt); wer
an welchem Teil die Rechte hat und unter welcher Lizenz jeder Teil steht, nennt
Qt-Urheber.txt. Der Quelltext dieses Qt ist Debians Quellpaket qt6-base in der Version
$qt_version, auf Debian 12 zu haben mit: apt-get source qt6-base=$qt_version
Wie Tarvilo Qt daraus baut, steht in scripts/windows-qt.sh im Quelltext von Tarvilo; mit
beiden lässt sich tarvilo.exe mit einem geänderten Qt neu bauen. Die Übersetzungen sind
aus Debians Quellpaket qt6-translations in der Version $translations_version.

tarvilo.exe enthält auch die Schriften, die es an Stelle der Schriften des Skins zeigt;
ihre Urheber und Lizenzen nennt Schriften-Urheber.txt.
EOF
    )
    windows_text </usr/share/common-licenses/LGPL-3 >"$stage/LGPL-3.txt"
    # What tarvilo.exe carries of Debian's packages (resources/windows/CMakeLists.txt).
    debian_copyright libqt6core6 qt6-translations-l10n | windows_text >"$stage/Qt-Urheber.txt"
    debian_copyright fonts-liberation2 fonts-dejavu-core |
        windows_text >"$stage/Schriften-Urheber.txt"
fi
printf '%s\n' "$notice" | windows_text >"$stage/Lizenzhinweise.txt"

(cd "$out" && cmake -E tar cf "$name-windows-x64.zip" --format=zip "$name")
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" \
    -DOUTFILE="$out/$name-setup.exe" "${options[@]}" "$root/resources/windows/setup.nsi"
ls -l "$out/$name-windows-x64.zip" "$out/$name-setup.exe"
