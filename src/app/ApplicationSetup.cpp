// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ApplicationSetup.h"

#include "app/SystemResources.h"
#include "gui/form/SkinFonts.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTranslator>

void SetUpApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("tarvilo"));
    QApplication::setApplicationVersion(QStringLiteral(TARVILO_VERSION));
    // No display name: on X11 Qt would add it to every window title, and the message boxes must
    // be captioned exactly "Information" and "Bestätigen".

    // Lets the desktop find the entry, and with it the icon, of the running program's windows.
    QApplication::setDesktopFileName(QStringLiteral("io.github.tarvilo.Tarvilo"));

    // The user interface is German whatever the system's language is.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_de"), QtTranslationsFolder()))
        QApplication::installTranslator(translator);

    AddCarriedFonts();
    InstallFontSubstitutes();

    // The image readers' own lines are English and say no more than the German reason that
    // names the file; QT_LOGGING_RULES still lets a developer see them.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
}
