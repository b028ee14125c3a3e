// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SystemResources.h"

#include <QLibraryInfo>

QString QtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void AddCarriedFonts()
{
    // Debian's fonts-liberation2 and fonts-dejavu-core, which the package depends on.
}
