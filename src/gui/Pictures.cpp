// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Pictures.h"

#include <QString>

QImage Picture(QStringView name)
{
    // The name "map_background" loads :/pictures/map_background.png from the program's resources.
    return QImage(QStringLiteral(":/pictures/%1.png").arg(name));
}
