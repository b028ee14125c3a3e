// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

// Whether the content begins with the signature of a PNG.
bool IsPng(QByteArrayView content);

// The size that the PNG's header claims, or an invalid size where it has none.
QSize PngSize(QByteArrayView content);

// The top-left part of the PNG, at most keep large, with 8 bits per channel (Format_RGBA8888, or
// Format_RGBX8888 without transparency), or a null image with the reason in error. Rows below
// the part are not decoded where the file allows it (not interlaced), so that a large picture of
// which only a corner is shown costs little time and memory. Nothing is written to standard
// error.
QImage ReadPngPart(QByteArrayView content, QSize keep, QString& error);
