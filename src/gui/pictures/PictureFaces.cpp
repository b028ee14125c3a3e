// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/PictureFaces.h"

#include "gui/pictures/ScreenFit.h"

#include <QPainter>
#include <algorithm>

namespace {

// The picture with every pixel of that factor × factor block's top-left pixel: exactly the
// smaller picture where the blocks are uniform, as a screenshot at a device pixel ratio is.
QImage reduced(const QImage& picture, int factor)
{
    const QImage source = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                            : QImage::Format_RGB32);
    QImage result(source.size() / factor, source.format());
    for (int y = 0; y < result.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y * factor));
        auto* to = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            to[x] = from[x * factor];
    }
    return result;
}

} // namespace

QImage ElementFace(const QImage& picture, TransparentColour rule)
{
    if (rule == TransparentColour::None || picture.hasAlphaChannel() || picture.isNull())
        return picture;
    QImage face = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb colour = rule == TransparentColour::White     ? qRgb(255, 255, 255)
                        : rule == TransparentColour::Magenta ? qRgb(255, 0, 255)
                                                             : face.pixel(0, face.height() - 1);
    for (int y = 0; y < face.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(face.scanLine(y));
        std::replace(line, line + face.width(), colour, QRgb{0});
    }
    return face;
}

QImage ScreenBackground(const QImage& builtIn, const QImage& picture, int opacity)
{
    const ScreenFit fit = FitToScreen(picture.size());
    if (fit.kind == ScreenFit::Kind::Refused)
        return builtIn;
    QImage background = builtIn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&background);
    painter.setOpacity(opacity / 100.0);
    switch (fit.kind) {
    case ScreenFit::Kind::OneToOne:
        painter.drawImage(fit.target.topLeft(), picture);
        break;
    case ScreenFit::Kind::Reduced:
        painter.drawImage(fit.target.topLeft(), reduced(picture, fit.factor));
        break;
    default:
        painter.drawImage(
            fit.target.topLeft(),
            picture.scaled(fit.target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        break;
    }
    painter.end();
    // An opaque background is copied onto the screen, where one with alpha would be blended.
    return builtIn.hasAlphaChannel() ? background
                                     : background.convertToFormat(QImage::Format_RGB32);
}
