// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QStringView>

// The picture built into the program as :/pictures/<name>.png; a null image for an unknown name.
QImage Picture(QStringView name);
