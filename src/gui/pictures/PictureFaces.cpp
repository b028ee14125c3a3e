// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/PictureFaces.h"

#include "gui/pictures/ScreenFit.h"

#include <QPainter>
#include <algorithm>

// Works on copies, so the callers' images stay unchanged: one function turns a key colour
// transparent, the other blends a picture over a background.
QImage ElementFace(const QImage& picture, TransparentColour rule)
{
    // A null picture must leave here, as it has no bottom-left pixel to read below.
    if (rule == TransparentColour::None || picture.hasAlphaChannel() || picture.isNull())
        return picture;
    QImage face = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb colour = rule == TransparentColour::White     ? qRgb(255, 255, 255)
                        : rule == TransparentColour::Magenta ? qRgb(255, 0, 255)
                                                             : face.pixel(0, face.height() - 1);
    for (int y = 0; y < face.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(face.scanLine(y));
        // Compares all 32 bits: the converted pixels and qRgb() both have alpha 255. Only exact
        // matches go, so 254, 255, 255 stays under White.
        std::replace(line, line + face.width(), colour, QRgb{0});
    }
    return face;
}

QImage ScreenBackground(const QImage& builtIn, const QImage& fitted, int opacity)
{
    QImage background = builtIn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&background);
    painter.setOpacity(opacity / 100.0);
    const QSize margin = DeviceScreenSize - fitted.size();
    // An odd margin leaves its spare pixel right or below: 5 gives an offset of 2.
    painter.drawImage(QPoint(margin.width() / 2, margin.height() / 2), fitted);
    painter.end();
    // An opaque background is copied onto the screen, where one with alpha would be blended.
    return builtIn.hasAlphaChannel() ? background
                                     : background.convertToFormat(QImage::Format_RGB32);
}
