# SPDX-License-Identifier: GPL-3.0-or-later
# Checks an installed tree ROOT (holding usr/) as a desktop system would see it, for the
# application id APP_ID and version VERSION. Sourced by the install and the package tests.
# Prints what is wrong and exits with status 1 at the first fault.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The value of KEY in the [Desktop Entry] group of FILE (untranslated key only).
desktop_value() {
    sed -n "/^\[Desktop Entry\]/,/^\[/s/^$2=//p" "$1"
}

check_tree() {
    local root=$1 app_id=$2 version=$3
    local usr=$root/usr
    local desktop=$usr/share/applications/$app_id.desktop
    local metainfo=$usr/share/metainfo/$app_id.metainfo.xml

    [ -f "$desktop" ] || fail "no desktop entry at ${desktop#"$root"}"
    [ -f "$metainfo" ] || fail "no metainfo at ${metainfo#"$root"}"

    local program
    for program in tarvilo tarvilo-layout; do
        [ -x "$usr/bin/$program" ] || fail "no program usr/bin/$program"
        # A run path would make the program look for libraries beside itself.
        if readelf --dynamic "$usr/bin/$program" | grep -E '\((RPATH|RUNPATH)\)'; then
            fail "usr/bin/$program carries a run path"
        fi
        local answer
        answer=$(QT_QPA_PLATFORM=offscreen "$usr/bin/$program" --version 2>/dev/null) ||
            fail "usr/bin/$program --version failed"
        [ "$answer" = "$program $version" ] ||
            fail "usr/bin/$program --version printed '$answer', not '$program $version'"
        # The German manual page, made from the program's --help.
        local page=$usr/share/man/man1/$program.1.gz
        [ -f "$page" ] || fail "no manual page ${page#"$root"}"
        zcat "$page" | grep -qx '\.SH BEZEICHNUNG' || fail "${page#"$root"} is not German"
        zcat "$page" | grep -q '\\fB\\-\\-version\\fR' ||
            fail "${page#"$root"} lacks the options of --help"
    done
    [ -f "$usr/share/doc/tarvilo/copyright" ] || fail "no usr/share/doc/tarvilo/copyright"
    # The user guide ends with the help on mouse and keys that the window shows on F1, which the
    # editor's manual page also holds.
    local guide=$usr/share/doc/tarvilo/Benutzerhandbuch.md.gz
    [ -f "$guide" ] || fail "no user guide ${guide#"$root"}"
    zcat "$guide" | grep -qx '## Maus und Tasten' || fail "${guide#"$root"} lacks Maus und Tasten"
    zcat "$usr/share/man/man1/tarvilo.1.gz" | grep -qx '\.SH MAUS UND TASTEN' ||
        fail "the manual page of tarvilo lacks the section MAUS UND TASTEN"

    local exec_program
    exec_program=$(desktop_value "$desktop" Exec | cut -d' ' -f1)
    [ -x "$usr/bin/$exec_program" ] || fail "Exec= names '$exec_program', which is not in usr/bin"

    local icon_name icon
    icon_name=$(desktop_value "$desktop" Icon)
    icon=$usr/share/icons/hicolor/scalable/apps/$icon_name.svg
    [ -f "$icon" ] || fail "Icon=$icon_name has no hicolor icon at ${icon#"$root"}"
    [ "$(file --brief --mime-type "$icon")" = image/svg+xml ] || fail "${icon#"$root"} is not SVG"

    # Fails when the metainfo's launchable names no installed desktop entry.
    appstreamcli validate-tree --no-net --strict "$root" >&2 ||
        fail "appstreamcli validate-tree rejects the tree"
}
