// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/SkinElements.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <vector>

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

// The picture in that format as Qt's writer writes it; a progressive JPEG where progressive.
inline QByteArray EncodedPicture(const QImage& picture, const char* format,
                                 bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(picture) ? bytes : QByteArray();
}

// The 256 colours of the pictures below: colour i is (i, 255 - i, 7 i mod 256).
inline QRgb PaletteColour(int index)
{
    return qRgb(index, 255 - index, (index * 7) % 256);
}

// A GIF whose pixel x, y has colour (x + 3 y) mod 256, coded with 9-bit codes of single pixels
// only (a clear code before the table would grow), in sub-blocks of 255 bytes.
inline QByteArray GifPicture(QSize size)
{
    QByteArray gif("GIF89a");
    const auto little16 = [&gif](int value) {
        gif += char(value & 0xff);
        gif += char(value >> 8);
    };
    little16(size.width());
    little16(size.height());
    gif += QByteArray("\xf7\x00\x00", 3); // a table of 256 colours
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = PaletteColour(i);
        gif += char(qRed(colour));
        gif += char(qGreen(colour));
        gif += char(qBlue(colour));
    }
    gif += ',';
    little16(0);
    little16(0);
    little16(size.width());
    little16(size.height());
    gif += QByteArray("\x00\x08", 2); // no colours of its own; codes start with 8 bits
    QByteArray codes;
    quint32 pending = 0;
    int bits = 0;
    const auto put = [&](int code) {
        pending |= quint32(code) << bits;
        for (bits += 9; bits >= 8; bits -= 8, pending >>= 8)
            codes += char(pending & 0xff);
    };
    constexpr int Clear = 256, End = 257;
    put(Clear);
    for (int i = 0; i < size.width() * size.height(); ++i) {
        if (i % 250 == 249)
            put(Clear);
        put((i % size.width() + 3 * (i / size.width())) % 256);
    }
    put(End);
    if (bits > 0)
        codes += char(pending & 0xff);
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif += char(block.size());
        gif += block;
    }
    gif += QByteArray("\x00;", 2);
    return gif;
}

// An 8-bit run-length bitmap of the palette's colours, bottom row first: every row in runs of
// four pixels of colour (x + y) mod 16, or with skipping only the first four pixels of the bottom
// row and then the end code, which leaves every other pixel as the reader has it.
inline QByteArray RunLengthBitmap(QSize size, bool skipping = false)
{
    QByteArray runs;
    for (int y = size.height() - 1; y >= 0; --y) {
        for (int x = 0; x < size.width(); x += 4) {
            runs += char(std::min(4, size.width() - x));
            runs += char((x + y) % 16);
            if (skipping)
                break;
        }
        if (skipping)
            break;
        runs += QByteArray("\x00\x00", 2); // end of the line
    }
    runs += QByteArray("\x00\x01", 2); // end of the bitmap
    const int offset = 14 + 40 + 256 * 4;
    QByteArray header(offset, '\0');
    auto* bytes = reinterpret_cast<uchar*>(header.data());
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<quint32>(quint32(offset + runs.size()), bytes + 2);
    qToLittleEndian<quint32>(quint32(offset), bytes + 10);
    qToLittleEndian<quint32>(40, bytes + 14);
    qToLittleEndian<qint32>(size.width(), bytes + 18);
    qToLittleEndian<qint32>(size.height(), bytes + 22);
    qToLittleEndian<quint16>(1, bytes + 26);
    qToLittleEndian<quint16>(8, bytes + 28);
    qToLittleEndian<quint32>(1, bytes + 30); // run-length coded, 8 bits
    qToLittleEndian<quint32>(quint32(runs.size()), bytes + 34);
    qToLittleEndian<quint32>(256, bytes + 46);
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = PaletteColour(i);
        bytes[54 + i * 4] = uchar(qBlue(colour));
        bytes[54 + i * 4 + 1] = uchar(qGreen(colour));
        bytes[54 + i * 4 + 2] = uchar(qRed(colour));
    }
    return header + runs;
}

// A whole picture file, and how many bytes at its end may be missing with its picture still
// whole (a GIF's trailer, the end of an XBM's text after its last value).
struct WholePictureFile
{
    const char* name;
    QByteArray content;
    int spareEnd = 0;
};

// A small picture file of every format whose readers take a cut file for whole: cut anywhere,
// it must be refused.
inline std::vector<WholePictureFile> WholePictureFiles()
{
    const QImage pattern = PatternPicture(QSize(24, 16), 5);
    return {
        {"plain.bmp", EncodedPicture(pattern, "bmp")},
        {"runs.bmp", RunLengthBitmap(QSize(24, 16))},
        {"coded.gif", GifPicture(QSize(24, 16)), 1},
        {"baseline.jpg", EncodedPicture(pattern, "jpeg")},
        {"progressive.jpg", EncodedPicture(pattern, "jpeg", true)},
        {"pattern.png", EncodedPicture(pattern, "png")},
        {"bits.xbm", EncodedPicture(pattern.convertToFormat(QImage::Format_Mono), "xbm"), 2},
        {"icon.ico", EncodedPicture(pattern, "ico")},
    };
}
