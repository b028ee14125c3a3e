// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TBI_Button.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

// Where something of the given length starts when centred on a span; the odd pixel goes right.
double centredStart(double spanStart, double spanLength, double length)
{
    // Rounding down also holds for negative gaps: a length of 7 in a span of 10 starts at 1, and
    // 13 in 10 starts at -2.
    return spanStart + std::floor((spanLength - length) / 2);
}

} // namespace

TBI_Button::TBI_Button(QWidget* parent) : BiControl(parent) {}

void TBI_Button::setFaceColour(const QColor& colour)
{
    m_faceColour = colour;
    update();
}

void TBI_Button::setGlyph(const QImage& glyph)
{
    // The null check comes first because a null image has no bottom-left pixel to read.
    m_glyph = glyph.isNull() ? QPixmap()
                             : withTransparentColour(glyph, glyph.pixel(0, glyph.height() - 1));
    update();
}

void TBI_Button::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void TBI_Button::setFontColour(const QColor& colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    // Only the window-text role differs from the previous palette; Qt repaints the widget on a
    // palette change, so no update() is called.
    setPalette(colours);
}

// Paints the background, then the glyph or else the caption. Centring uses the whole face, while
// filling is limited to the shown part, so a partly visible button keeps its content in place.
void TBI_Button::paintFace(QPainter& painter, const QRectF& face)
{
    painter.fillRect(shownRect(), m_faceColour);
    if (!m_glyph.isNull()) {
        const QRectF target(centredStart(face.left(), face.width(), m_glyph.width()),
                            centredStart(face.top(), face.height(), m_glyph.height()),
                            m_glyph.width(), m_glyph.height());
        drawPicture(painter, target, m_glyph);
        return;
    }
    if (m_caption.isEmpty())
        return;
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(m_caption);
    const QRectF text(centredStart(face.left(), face.width(), textWidth),
                      centredStart(face.top(), face.height(), metrics.height()), textWidth,
                      metrics.height());
    // Text wholly outside the shown part is not drawn.
    if (!text.intersects(QRectF(shownRect())))
        return;
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // drawText() takes the baseline, so the ascent is added to the top of the line.
    painter.drawText(text.topLeft() + QPointF(0, metrics.ascent()), m_caption);
}
