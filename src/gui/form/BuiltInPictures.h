// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QStringView>

// The picture built into the program as :/pictures/<name>.png; a null image for an unknown name.
QImage Picture(QStringView name);

// The program's icon for its windows, built into the program as :/icons/tarvilo.png.
QIcon ProgramIcon();
