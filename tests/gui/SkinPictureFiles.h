// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/SkinElements.h"

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>
#include <QtEndian>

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

// A PNG chunk of that type with its length and check sum.
inline QByteArray PngChunk(const QByteArray& type, const QByteArray& data)
{
    const QByteArray checked = type + data;
    quint32 crc = 0xffffffff;
    for (const char byte : checked) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0u - (crc & 1)));
    }
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += checked;
    chunk.resize(chunk.size() + 4);
    qToBigEndian<quint32>(~crc, chunk.data() + chunk.size() - 4);
    return chunk;
}

// A PNG of a few kilobytes that claims that size, its pixels a stream of zeros that a decoder
// would unpack into as much memory as the size asks.
inline QByteArray PngClaiming(QSize size)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(size.width()), header.data());
    qToBigEndian<quint32>(quint32(size.height()), header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 2; // true colour
    // qCompress() puts the length before the zlib stream.
    const QByteArray pixels = qCompress(QByteArray(1 << 20, '\0'), 9).sliced(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) +
           PngChunk("IDAT", pixels) + PngChunk("IEND", {});
}
