// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/SkinElements.h"

#include <QDir>
#include <QImage>
#include <QString>

// A picture in which every pixel differs from its neighbours, so that a pixel drawn one place off
// shows; seed makes pictures of the same size differ.
inline QImage PatternPicture(QSize size, int seed = 0)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y,
                             qRgb((x * 37 + seed * 11) % 256, (y * 53 + seed * 29) % 256,
                                  (x * 7 + y * 13 + seed) % 256));
    return picture;
}

// Writes a pattern picture of every element's default size as <section>.png into the folder.
inline bool WriteElementPictures(const QString& folder)
{
    int seed = 0;
    for (const tarvilo::TSkinElement& element : tarvilo::SkinElements) {
        const QSize size(element.DefaultRect.Width, element.DefaultRect.Height);
        const QString name = QString::fromLatin1(element.Section) + QStringLiteral(".png");
        if (!PatternPicture(size, ++seed).save(QDir(folder).filePath(name)))
            return false;
    }
    return true;
}
