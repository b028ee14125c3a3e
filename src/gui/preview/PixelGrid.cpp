// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/PixelGrid.h"

#include "widgets/DevicePixels.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <algorithm>

namespace {

// Light enough to leave the picture readable, dark enough to show on the pale maps.
const QColor GridColour(128, 128, 128, 70);

// The columns are filled in pieces of at most this many rows: Qt hands a translucent fill of a
// hundred rows or more to worker threads, and handing over costs far more than the fill itself,
// once for every column (at 400 % it made a drag step four times as slow).
constexpr int RowsPerFill = 64;

// The first multiple of step at or after value.
int firstMultiple(int value, int step)
{
    const int rest = ((value % step) + step) % step;
    return rest == 0 ? value : value + step - rest;
}

} // namespace

void PixelGrid::paint(QPainter& painter, const QRect& area, int zoom)
{
    if (zoom < FirstZoom)
        return;
    // Each line is one device pixel wide, on the boundary where its screen pixel begins.
    const DevicePixels device(painter);
    const QRect covered = device.toDevice(area);
    for (int top = covered.top(); top <= covered.bottom(); top += RowsPerFill) {
        const int rows = std::min(RowsPerFill, covered.bottom() + 1 - top);
        for (int x = firstMultiple(area.left(), zoom); x <= area.right(); x += zoom)
            painter.fillRect(QRect(device.x(x), top, 1, rows), GridColour);
    }
    for (int y = firstMultiple(area.top(), zoom); y <= area.bottom(); y += zoom)
        painter.fillRect(QRect(covered.left(), device.y(y), covered.width(), 1), GridColour);
}
