// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/form/BuiltInPictures.h"

#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace {

QImage readPng(const QString& path)
{
    QImageReader reader(path, "png");
    // Guessing a known format would load every image plugin installed to ask it.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QImage Picture(QStringView name)
{
    return readPng(QStringLiteral(":/pictures/%1.png").arg(name));
}

QIcon ProgramIcon()
{
    return QIcon(QPixmap::fromImage(readPng(QStringLiteral(":/icons/tarvilo.png"))));
}
