# SPDX-License-Identifier: GPL-3.0-or-later
# Installation into the standard places of a desktop system, and the Debian package built from it
# with `cpack -G DEB`. Included by the top-level CMakeLists.txt once the programs exist and before
# the tests, which check the installation under TARVILO_APP_ID.
include(GNUInstallDirs)

# The one name under which the desktop entry, the AppStream component and the icon are known.
set(TARVILO_APP_ID io.github.tarvilo.Tarvilo)
set(desktop_dir ${PROJECT_SOURCE_DIR}/resources/desktop)

install(TARGETS tarvilo)
# qt_standard_project_setup() gives every target an $ORIGIN run path for libraries installed
# beside it; the programs link no shared library of their own, and Debian forbids needless ones.
set_target_properties(tarvilo tarvilo-layout PROPERTIES INSTALL_RPATH "")
install(FILES ${desktop_dir}/${TARVILO_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/${TARVILO_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/tarvilo.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${TARVILO_APP_ID}.svg)

# The German manual pages, made from each program's own --help so that the two always agree, and
# from the help texts given after the summary.
set(help_dir ${PROJECT_SOURCE_DIR}/resources/help)
function(tarvilo_manual_page program summary)
    set(page ${PROJECT_BINARY_DIR}/man/${program}.1.gz)
    add_custom_command(OUTPUT ${page}
        COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/manual-page.sh $<TARGET_FILE:${program}> ${program}
                "${summary}" ${PROJECT_VERSION} ${page} ${ARGN}
        DEPENDS ${program} ${PROJECT_SOURCE_DIR}/cmake/manual-page.sh
                ${PROJECT_SOURCE_DIR}/cmake/help-to-man.awk ${PROJECT_SOURCE_DIR}/cmake/man-text.awk
                ${PROJECT_SOURCE_DIR}/cmake/markdown-to-man.awk ${ARGN}
        COMMENT "Manual page ${program}(1)" VERBATIM)
    add_custom_target(${program}_manual_page ALL DEPENDS ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
tarvilo_manual_page(tarvilo "Editor für die Skin-Layouts des Mobile Navigator|4"
    ${help_dir}/maus-und-tasten.md)
tarvilo_manual_page(tarvilo-layout "Skin-Layout-Dateien zeigen, setzen und prüfen")

# Licence and history where Debian looks for them; the package is native, so the project's own
# changelog is the package's.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tarvilo)
set(changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/resources/debian/changelog > ${changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/debian/changelog)
add_custom_target(tarvilo_changelog ALL DEPENDS ${changelog})
set(guide ${PROJECT_BINARY_DIR}/Benutzerhandbuch.md.gz)
add_custom_command(OUTPUT ${guide}
    COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/user-guide.sh | gzip -9n > ${guide}
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/user-guide.sh ${help_dir}/handbuch.md
            ${help_dir}/maus-und-tasten.md)
add_custom_target(tarvilo_guide ALL DEPENDS ${guide})
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright ${changelog} ${guide}
    DESTINATION ${doc_dir})

set(CPACK_PACKAGE_NAME tarvilo)
set(CPACK_PACKAGE_VENDOR "Tarvilo-Projekt")
set(CPACK_PACKAGE_CONTACT "Tarvilo-Projekt <tarvilo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for the skin layouts of Mobile Navigator|4")
# Package tools show the long description as written, so its lines stay below 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [[
Tarvilo shows the map screen and the schematic screen of the handheld
navigation program side by side, every skin element as a clickable control
at its place, and lets the user type each element's width, height and
position. Layouts are loaded from and saved to INI files.

The package also holds tarvilo-layout, a command-line tool that shows, sets
and checks layouts in scripts.]])
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries come from dpkg-shlibdeps. What follows is loaded at run time without being
# linked: the faces that stand in for the skin's fonts, and the German texts of Qt's dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, qt6-translations-l10n")
# Without it the window opens through XWayland on a Wayland desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
