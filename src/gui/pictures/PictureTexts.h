// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/ControlRects.h"

#include <QString>
#include <cstddef>

class SkinPictures;
struct PictureFile;

// The line of the element's tooltip that names its picture, as "Bild: zoomin.png, 48 × 35 px",
// or why it cannot be shown (PictureErrorLine()); empty without a picture.
QString PictureLine(const SkinPictures& pictures, std::size_t index);

// The line of a tooltip that tells why the picture cannot be shown, as "Bild „/pfad/zoomin.png“:
// leere Datei"; empty where it is read or still being read.
QString PictureErrorLine(const PictureFile& picture);

// The finding about the element's picture, where its size differs from the element's rectangle
// in layout: "Bild 40 × 30 px, Element 48 × 35 px"; empty otherwise.
QString PictureSizeFinding(const SkinPictures& pictures, const tarvilo::ControlRects& layout,
                           std::size_t index);
