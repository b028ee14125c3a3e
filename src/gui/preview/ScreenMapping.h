// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/TElementRect.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <cstdint>

// Where the pixels of the 240 × 320 navigation screen lie on a screen panel: screen pixel (x, y)
// covers the zoom × zoom widget pixels from (x · zoom, y · zoom). Every conversion between screen
// pixels and widget pixels of the overlays and the gestures goes through here.
class ScreenMapping : public QObject
{
    Q_OBJECT

public:
    // Widget coordinates beyond this distance from the panel's origin are never on screen.
    static constexpr std::int64_t Reach = 1 << 14;

    explicit ScreenMapping(QObject* parent = nullptr);

    int zoom() const { return m_zoom; }

    // Makes every screen pixel zoom × zoom widget pixels (a zoom below 1 counts as 1).
    void setZoom(int zoom);

    // The screen pixel that holds the widget point.
    QPoint toScreen(QPoint widgetPoint) const;

    // The widget coordinate of the screen coordinate, cut to within Reach.
    int toWidget(std::int64_t screenCoordinate) const;

    // The widget pixels that the rectangle covers, its edges cut to within Reach; empty for a
    // zero or negative size.
    QRect toWidget(const tarvilo::TElementRect& rect) const;

signals:
    void zoomChanged(int zoom);

private:
    int m_zoom = 1;
};
