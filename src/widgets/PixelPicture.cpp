// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PixelPicture.h"

#include "widgets/DevicePixels.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Shows an image in a widget that is always as large as the picture times the zoom. Changing
// either one resizes the widget and schedules a repaint, which DevicePixels carries out for the
// exposed part.
QAccessibleInterface* accessibleGraphic(const QString&, QObject* object)
{
    if (auto* picture = qobject_cast<PixelPicture*>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    return nullptr;
}

} // namespace

PixelPicture::PixelPicture(QWidget* parent) : QWidget(parent)
{
    // A static local, so the factory is installed once, when the first picture is constructed.
    [[maybe_unused]] static const bool accessible =
        (QAccessible::installFactory(&accessibleGraphic), true);
}

void PixelPicture::setPicture(const QImage& picture)
{
    m_picture = picture;
    resize(m_picture.size() * m_zoom);
    // Needed because a new picture of the same size causes no resize and hence no repaint.
    update();
}

void PixelPicture::setZoom(int factor)
{
    m_zoom = std::max(factor, 1);
    resize(m_picture.size() * m_zoom);
    update();
}

void PixelPicture::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    DevicePixels(painter).drawEnlarged(m_picture, QPoint(), m_zoom, event->rect());
}
