// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SystemResources.h"

#include <QDir>
#include <QFontDatabase>

QString QtTranslationsFolder()
{
    return QStringLiteral(":/translations");
}

void AddCarriedFonts()
{
    // Windows has none of the faces, and its Arial differs from Liberation Sans in hinting; the
    // same files as on Linux draw the previews alike. Adding a face twice adds nothing.
    static const bool added = [] {
        const QDir fonts(QStringLiteral(":/fonts"));
        for (const QString& name : fonts.entryList(QDir::Files))
            QFontDatabase::addApplicationFont(fonts.filePath(name));
        return true;
    }();
    Q_UNUSED(added);
}
