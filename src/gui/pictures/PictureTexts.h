// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/ControlRects.h"

#include <QString>
#include <cstddef>

class SkinPictures;

// The line of the element's tooltip that names its picture, as "Bild: zoomin.png, 48 × 35 px";
// empty without a picture.
QString PictureLine(const SkinPictures& pictures, std::size_t index);

// The finding about the element's picture, where its size differs from the element's rectangle
// in layout: "Bild 40 × 30 px, Element 48 × 35 px"; empty otherwise.
QString PictureSizeFinding(const SkinPictures& pictures, const tarvilo::ControlRects& layout,
                           std::size_t index);
