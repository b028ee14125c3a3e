// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/DevicePixels.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Paints pictures straight into device pixels, so that enlarged pixels stay sharp at fractional
// scales. While a DevicePixels lives, its painter works in device coordinates, and the
// transformation saved at construction is used to round logical coordinates to device boundaries.
// Drawing works backwards from there: for each device column and row it looks up the covering
// picture pixel, then copies colours without blending. The destructor restores the painter, so
// saves made on it in between must be balanced by then.
bool isWhole(qreal value)
{
    return value == std::round(value);
}

// For each of count device pixels from first on, the picture pixel that covers it: the last one
// whose leading boundary lies at or before it.
template <typename Boundary>
std::vector<int> coveringPixels(int first, int count, int origin, int zoom, Boundary boundary)
{
    std::vector<int> pixels(static_cast<std::size_t>(count));
    // Carried over from one device pixel to the next, since boundaries never decrease. At a ratio
    // of 1.5, zoom 1 and origin 0 the boundaries are 0, 2, 3, 5, so device pixels 0 to 5 get
    // picture pixels 0, 0, 1, 2, 2, 3. The inner loop ends only because the scale is positive.
    int pixel = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        while (boundary(origin + (pixel + 1) * zoom) <= first + int(i))
            ++pixel;
        pixels[i] = pixel;
    }
    return pixels;
}

// The picture in a format whose pixels are QRgb words.
QImage withRgbWords(const QImage& picture)
{
    switch (picture.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return picture;
    default:
        return picture.convertToFormat(
            picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    }
}

} // namespace

// The transformation is copied before the body replaces the painter's, so x() and y() keep the
// original mapping.
DevicePixels::DevicePixels(QPainter& painter)
    : m_painter(painter), m_toDevice(painter.deviceTransform())
{
    m_painter.save();
    // Followed by what the painter adds to it, this world transformation leaves every point where
    // it is: the painter's coordinates are device pixels.
    m_painter.setWorldTransform(m_toDevice.inverted() * m_painter.worldTransform());
}

DevicePixels::~DevicePixels()
{
    m_painter.restore();
}

bool DevicePixels::isOneToOne(const QPainter& painter)
{
    const QTransform& toDevice = painter.deviceTransform();
    // A fractional offset would put logical pixels across device pixel edges even without scaling.
    return toDevice.type() <= QTransform::TxTranslate && isWhole(toDevice.dx()) &&
           isWhole(toDevice.dy());
}

int DevicePixels::x(int logical) const
{
    return qRound(m_toDevice.m11() * logical + m_toDevice.dx());
}

int DevicePixels::y(int logical) const
{
    return qRound(m_toDevice.m22() * logical + m_toDevice.dy());
}

QRect DevicePixels::toDevice(const QRect& logical) const
{
    const int left = x(logical.left());
    const int top = y(logical.top());
    // The size is the difference of two rounded edges, not a rounded size: at a ratio of 1.5, a
    // width of 1 gives 2 device pixels at left 0 but 1 at left 1. Neighbours thus share an edge.
    return {left, top, x(logical.left() + logical.width()) - left,
            y(logical.top() + logical.height()) - top};
}

void DevicePixels::drawEnlarged(const QImage& picture, QPoint at, int zoom,
                                const QRect& exposed) const
{
    const QRect target = toDevice(QRect(at, picture.size() * zoom)).intersected(toDevice(exposed));
    if (target.isEmpty())
        return;
    // The picture's own corner, which lies outside target when the exposed part starts further in.
    const QPoint origin = toDevice(QRect(at, QSize())).topLeft();
    // Without scaling, a plain copy does. Subtracting origin turns device into picture
    // coordinates: target left 30 with origin 20 reads from column 10.
    if (zoom == 1 && m_toDevice.type() <= QTransform::TxTranslate) {
        m_painter.drawImage(target.topLeft(), picture, target.translated(-origin));
        return;
    }
    const std::vector<int> columns =
        coveringPixels(target.left(), target.width(), at.x(), zoom, [this](int c) { return x(c); });
    const std::vector<int> rows =
        coveringPixels(target.top(), target.height(), at.y(), zoom, [this](int c) { return y(c); });
    const QImage source = withRgbWords(picture);
    QImage enlarged(target.size(), source.format());
    const auto bytesPerRow = static_cast<std::size_t>(enlarged.bytesPerLine());
    for (int row = 0; row < target.height(); ++row) {
        const std::size_t index = static_cast<std::size_t>(row);
        // Device rows showing the same picture row are equal, so only the first is looked up pixel
        // by pixel; at zoom 3 and ratio 1 the next two are copies.
        if (row > 0 && rows[index] == rows[index - 1]) {
            std::memcpy(enlarged.scanLine(row), enlarged.constScanLine(row - 1), bytesPerRow);
            continue;
        }
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(rows[index]));
        auto* to = reinterpret_cast<QRgb*>(enlarged.scanLine(row));
        for (std::size_t column = 0; column < columns.size(); ++column)
            to[column] = from[columns[column]];
    }
    m_painter.drawImage(target.topLeft(), enlarged);
}
