// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/BiControl.h"

#include "widgets/BiControlAccessible.h"
#include "widgets/DevicePixels.h"

#include <QAccessible>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdint>

namespace {

// Shows a clickable control at a whole-number zoom. setBounds() keeps the requested bounds and
// derives from them the shown rectangle, cut to Reach on every side; painting works in unzoomed
// pixels relative to that rectangle, and paintEvent() enlarges the result where needed. The mouse
// handlers keep the press in progress (m_pressed) apart from the pressed look (m_down), which
// follows the pointer. The clamp here takes 64-bit values, so sums beyond the range of int are cut
// instead of wrapping.
int withinReach(std::int64_t coordinate)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(coordinate, -BiControl::Reach, BiControl::Reach));
}

} // namespace

BiControl::BiControl(QWidget* parent) : QWidget(parent)
{
    // A static is initialised once, so the factory is installed once however many controls are
    // made. The comma gives the void call a value to store.
    [[maybe_unused]] static const bool accessible =
        (QAccessible::installFactory(&BiControlAccessible::create), true);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
}

void BiControl::setBounds(const ControlBounds& bounds)
{
    // Kept uncut, because setZoom() and faceRect() need the bounds as requested.
    m_bounds = bounds;
    // Left 2000000000 plus width 2000000000 is 4000000000, too much for an int. A negative size
    // counts as 0.
    const std::int64_t right = std::int64_t{bounds.left} + std::max(bounds.width, 0);
    const std::int64_t bottom = std::int64_t{bounds.top} + std::max(bounds.height, 0);
    const int left = withinReach(bounds.left);
    const int top = withinReach(bounds.top);
    // The edges are clamped, not the size, so the part within reach stays in place. If Reach were
    // 1000, left -1500 and width 2000 would show -1000 to 500, a width of 1500.
    m_shown = QRect(left, top, withinReach(right) - left, withinReach(bottom) - top);
    setGeometry(m_shown.x() * m_zoom, m_shown.y() * m_zoom, m_shown.width() * m_zoom,
                m_shown.height() * m_zoom);
}

void BiControl::setZoom(int factor)
{
    // At least 1, since paintEvent() divides by the zoom.
    m_zoom = std::max(factor, 1);
    setBounds(m_bounds);
    update();
}

QRectF BiControl::faceRect() const
{
    // The uncut rectangle in the widget's unzoomed coordinates. A control at -1500 that is shown
    // from -1000 has its face at -500, so its contents do not shift when it is cut.
    return {double(m_bounds.left) - m_shown.x(), double(m_bounds.top) - m_shown.y(),
            double(m_bounds.width), double(m_bounds.height)};
}

void BiControl::drawPicture(QPainter& painter, const QRectF& target, const QPixmap& picture) const
{
    const QRectF visible = target.intersected(QRectF(shownRect()));
    // A target of zero width or height has an empty intersection, so the divisions below cannot be
    // by zero.
    if (picture.isNull() || visible.isEmpty())
        return;
    // Picture pixels per target pixel: a picture 50 wide on a target 100 wide gives 0.5, and a
    // visible part starting 20 into the target is read from 10.
    const double scaleX = picture.width() / target.width();
    const double scaleY = picture.height() / target.height();
    const QRectF source((visible.left() - target.left()) * scaleX,
                        (visible.top() - target.top()) * scaleY, visible.width() * scaleX,
                        visible.height() * scaleY);
    painter.drawPixmap(visible, picture, source);
}

QPixmap BiControl::withTransparentColour(const QImage& picture, QRgb colour)
{
    // In this format each pixel is one QRgb that is not premultiplied, so the scan lines can be
    // compared and changed directly.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::replace_if(
            line, line + image.width(),
            [colour](QRgb pixel) {
                // Only opaque pixels match; a translucent one of the same colour stays. The alpha
                // of colour itself is masked out.
                return qAlpha(pixel) == 255 && (pixel & RGB_MASK) == (colour & RGB_MASK);
            },
            QRgb{0});
    }
    return QPixmap::fromImage(image);
}

void BiControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_zoom == 1 && DevicePixels::isOneToOne(painter)) {
        paintUnzoomed(painter);
        return;
    }
    // Only the unzoomed pixels under the area to repaint are drawn, then enlarged without
    // smoothing, each to a square of the same colour, as a picture of the whole screen is: both
    // show the same pixels. A device pixel at the area's edge may belong to a pixel just outside.
    const QRect dirty = event->rect();
    // With zoom 3, a dirty range of 7 to 10 covers the unzoomed pixels 2 to 3, widened to 1 to 4.
    const QRect source = QRect(QPoint(dirty.left() / m_zoom, dirty.top() / m_zoom),
                               QPoint(dirty.right() / m_zoom, dirty.bottom() / m_zoom))
                             .adjusted(-1, -1, 1, 1)
                             .intersected(shownRect());
    QImage unzoomed(source.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and pixels left unpainted must let the background
    // through.
    unzoomed.fill(Qt::transparent);
    QPainter unzoomedPainter(&unzoomed);
    // paintUnzoomed() draws in the control's coordinates, while the image holds only the part from
    // source on.
    unzoomedPainter.translate(-source.topLeft());
    paintUnzoomed(unzoomedPainter);
    unzoomedPainter.end();
    DevicePixels(painter).drawEnlarged(unzoomed, source.topLeft() * m_zoom, m_zoom, dirty);
}

void BiControl::paintUnzoomed(QPainter& painter)
{
    const QRectF face = faceRect();
    // The outline takes precedence over the skin picture, and that over the face with its edge;
    // the pressed look shows only in the last.
    if (m_outlined) {
        paintEdge(painter, face, QColor(OutlineColour), QColor(OutlineColour));
        return;
    }
    if (!m_skinPicture.isNull()) {
        paintSkinPicture(painter, face);
        return;
    }
    paintFace(painter, face);
    const QColor raised = palette().color(QPalette::Light);
    const QColor lowered = palette().color(QPalette::Dark);
    paintEdge(painter, face, m_down ? lowered : raised, m_down ? raised : lowered);
}

void BiControl::paintSkinPicture(QPainter& painter, const QRectF& face) const
{
    const QRect whole = face.toRect();
    // The picture is not scaled: it starts at the control's top left corner and is cut where it is
    // larger than the control.
    const QRect visible =
        QRect(whole.topLeft(), m_skinPicture.size()).intersected(whole).intersected(shownRect());
    if (!visible.isEmpty())
        painter.drawImage(visible.topLeft(), m_skinPicture, visible.translated(-whole.topLeft()));
}

void BiControl::paintEdge(QPainter& painter, const QRectF& face, const QColor& topLeft,
                          const QColor& bottomRight) const
{
    // The edge runs along the rectangle's own borders; where the widget was cut short of a
    // border, that border is off screen and not drawn.
    const int right = m_shown.width() - 1;
    // drawLine() includes both end points, hence the minus 1 in both sizes.
    const int bottom = m_shown.height() - 1;
    painter.setPen(topLeft);
    if (face.top() >= 0)
        painter.drawLine(0, 0, right, 0);
    if (face.left() >= 0)
        painter.drawLine(0, 0, 0, bottom);
    // Drawn second, so this colour wins the corners that the two pairs of lines share.
    painter.setPen(bottomRight);
    // The bottom of a QRectF is top + height, without the minus 1 of QRect: an uncut face 20 high
    // gives 20 <= 20 and gets its line.
    if (face.bottom() <= m_shown.height())
        painter.drawLine(0, bottom, right, bottom);
    if (face.right() <= m_shown.width())
        painter.drawLine(right, 0, right, bottom);
}

void BiControl::setSkinPicture(const QImage& picture, const QString& name)
{
    m_skinPicture = picture;
    m_skinPictureName = picture.isNull() ? QString() : name;
    update();
}

void BiControl::setOutlined(bool outlined)
{
    if (outlined == m_outlined)
        return;
    m_outlined = outlined;
    update();
}

void BiControl::click()
{
    // The same signal as from the mouse, without going through the pressed look.
    emit clicked();
}

void BiControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    setDown(true);
}

void BiControl::mouseMoveEvent(QMouseEvent* event)
{
    // Leaving the control with the button held raises it and coming back lowers it again; the
    // press itself goes on.
    if (m_pressed)
        setDown(rect().contains(event->position().toPoint()));
}

void BiControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The state is reset before the signal goes out, so a slot finds the control released.
    m_pressed = false;
    const bool inside = rect().contains(event->position().toPoint());
    setDown(false);
    if (inside)
        emit clicked();
}

void BiControl::cancelPress()
{
    // With this cleared, the release that follows no longer counts as a click.
    m_pressed = false;
    setDown(false);
}

void BiControl::setDown(bool down)
{
    // Mouse moves call this often; only a change of look needs a repaint.
    if (down == m_down)
        return;
    m_down = down;
    update();
}
