// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TBI_ImageButton.h"

#include <QImage>
#include <QPainter>

// Keeps the image as given beside a pixmap prepared from it, which is rebuilt when the image or
// the transparency changes. Stretching only affects the target rectangle, so it needs just a
// repaint.
TBI_ImageButton::TBI_ImageButton(QWidget* parent) : BiControl(parent) {}

void TBI_ImageButton::setImage(const QImage& image)
{
    m_image = image;
    preparePicture();
}

void TBI_ImageButton::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void TBI_ImageButton::setTransparent(bool transparent)
{
    m_transparent = transparent;
    preparePicture();
}

void TBI_ImageButton::preparePicture()
{
    // Made from m_image each time, so switching transparency off brings the white pixels back.
    m_picture = m_transparent ? withTransparentColour(m_image, qRgb(255, 255, 255))
                              : QPixmap::fromImage(m_image);
    update();
}

void TBI_ImageButton::paintFace(QPainter& painter, const QRectF& face)
{
    if (!m_transparent)
        painter.fillRect(shownRect(), palette().color(QPalette::Window));
    drawPicture(painter, m_stretch ? face : QRectF(face.topLeft(), QSizeF(m_picture.size())),
                m_picture);
}
