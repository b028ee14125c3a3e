// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/LayoutOverlay.h"

#include "gui/form/PreviewControls.h"
#include "gui/preview/LayoutWarnings.h"
#include "gui/preview/PixelGrid.h"
#include "gui/preview/ScreenMapping.h"
#include "layout/SkinElements.h"
#include "widgets/BiControl.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>

namespace {

// Orange: a warning, unlike the magenta of the selection and the blue of the snap guides;
// dashed with black, so that it differs from the orange roads of the schematic screen.
const QColor WarningColour(255, 140, 0);
const QColor WarningDashColour(0, 0, 0);
// The dashes run diagonally, this many unzoomed pixels each, from the overlay's origin.
constexpr int WarningDash = 5;
const QColor DefaultColour(255, 255, 0);

// The frame lies inside the element, where the selection frame, outside it, leaves it free.
constexpr int WarningWidth = 2;

} // namespace

LayoutOverlay::LayoutOverlay(const ScreenMapping& mapping, const PreviewControls& previews,
                             const LayoutWarnings& warnings, QWidget* screen, QWidget* below)
    : ScreenOverlay(screen, below), m_mapping(mapping), m_previews(previews), m_warnings(warnings)
{
    setObjectName(QStringLiteral("LayoutOverlay"));
    setAccessibleName(QStringLiteral("Raster, Vorgaben und Hinweise"));
    for (const tarvilo::PreviewControl control : tarvilo::AllPreviewControls()) {
        if (tarvilo::FindByControl(control) && m_previews.widget(control)->parentWidget() == screen)
            m_controls.push_back(control);
    }
    connect(&m_warnings, &LayoutWarnings::changed, this, &LayoutOverlay::updateWarnings);
    connect(&m_previews, &PreviewControls::layoutChanged, this, &LayoutOverlay::updateWarnings);
    connect(&m_mapping, &ScreenMapping::zoomChanged, this, [this] {
        m_warningsDrawn = warningFrames();
        update();
    });
    m_warningsDrawn = warningFrames();
    show();
}

QRegion LayoutOverlay::warningFrames() const
{
    QRegion frames;
    if (!m_warnings.isShown())
        return frames;
    for (const tarvilo::PreviewControl control : m_controls) {
        if (m_warnings.finding(tarvilo::ElementIndex(*tarvilo::FindByControl(control))).isEmpty())
            continue;
        const QRect area = m_mapping.toWidget(m_previews.rect(control)).intersected(rect());
        frames |= QRegion(area).subtracted(
            area.adjusted(WarningWidth, WarningWidth, -WarningWidth, -WarningWidth));
    }
    return frames;
}

void LayoutOverlay::setDefaultsShown(bool shown)
{
    if (shown == m_defaultsShown)
        return;
    m_defaultsShown = shown;
    update();
}

void LayoutOverlay::updateWarnings()
{
    // Only the frames that come or go are drawn anew: at 400 % a whole screen costs too much
    // for every step of a drag.
    const QRegion frames = warningFrames();
    if (frames == m_warningsDrawn)
        return;
    update(frames.xored(m_warningsDrawn));
    m_warningsDrawn = frames;
}

void LayoutOverlay::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    PixelGrid::paint(painter, event->rect(), m_mapping.zoom());
    if (m_defaultsShown) {
        painter.setPen(QPen(DefaultColour, 1, Qt::DashLine));
        for (const tarvilo::PreviewControl control : m_controls) {
            const QRect area = m_mapping.toWidget(tarvilo::FindByControl(control)->DefaultRect);
            painter.drawRect(area.adjusted(0, 0, -1, -1));
        }
    }
    paintWarnings(painter);
}

void LayoutOverlay::paintWarnings(QPainter& painter) const
{
    if (m_warningsDrawn.isEmpty())
        return;
    painter.save();
    painter.setClipRegion(m_warningsDrawn);
    const QRect box = m_warningsDrawn.boundingRect();
    painter.fillRect(box, WarningDashColour);
    painter.setPen(Qt::NoPen);
    painter.setBrush(WarningColour);
    // The orange bands hold the pixels whose x + y lies in [start, start + dash).
    const int dash = WarningDash * m_mapping.zoom();
    const int low = box.left() + box.top();
    const int top = box.top();
    const int bottom = box.top() + box.height();
    for (int start = low - (low % (2 * dash) + 2 * dash) % (2 * dash);
         start < box.right() + box.bottom() + 2; start += 2 * dash)
        painter.drawPolygon(
            QPolygon({QPoint(start - top, top), QPoint(start + dash - top, top),
                      QPoint(start + dash - bottom, bottom), QPoint(start - bottom, bottom)}));
    painter.restore();
}
