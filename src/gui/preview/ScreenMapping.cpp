// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/ScreenMapping.h"

#include <algorithm>

namespace {

// Converts between widget and screen pixels by the zoom factor. Division rounds down, also below
// zero: at zoom 4, widget -1 belongs to screen pixel -1, where plain division would give 0.
int floorDivided(int value, int divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

ScreenMapping::ScreenMapping(QObject* parent) : QObject(parent) {}

void ScreenMapping::setZoom(int zoom)
{
    zoom = std::max(zoom, 1);
    if (zoom == m_zoom)
        return;
    // Stored before the signal, so that receivers already convert with the new zoom.
    m_zoom = zoom;
    emit zoomChanged(zoom);
}

QPoint ScreenMapping::toScreen(QPoint widgetPoint) const
{
    return {floorDivided(widgetPoint.x(), m_zoom), floorDivided(widgetPoint.y(), m_zoom)};
}

int ScreenMapping::toWidget(std::int64_t screenCoordinate) const
{
    // Multiplied in 64 bits and clamped before narrowing to int.
    return static_cast<int>(std::clamp(screenCoordinate * m_zoom, -Reach, Reach));
}

QRect ScreenMapping::toWidget(const tarvilo::TElementRect& rect) const
{
    const int left = toWidget(rect.Left);
    const int top = toWidget(rect.Top);
    // Widened before adding, so that the sum cannot overflow an int; a negative width counts as
    // zero.
    const int right = toWidget(std::int64_t{rect.Left} + std::max(rect.Width, 0));
    const int bottom = toWidget(std::int64_t{rect.Top} + std::max(rect.Height, 0));
    return {left, top, right - left, bottom - top};
}
