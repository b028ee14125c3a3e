// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

// Writes image to path as a PNG file: an indexed image as a palette image with 4 bits per pixel
// when it has at most 16 colours and 8 bits otherwise, any other image as 8-bit RGB, with an
// alpha channel only when some pixel is not fully opaque. Qt's own writer cannot store 4 bits per
// pixel, hence libpng. Returns false when the file cannot be created or the image is null; ends the
// program on a libpng failure.
bool writePng(const QImage& image, const QString& path);
