// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTransform>

class QImage;
class QPainter;
class QPoint;
class QRect;

// Pixel art painted into the device pixels themselves, at any device pixel ratio. Every logical
// coordinate goes to the device pixel boundary nearest to it, rounded as Qt rounds the clip of
// each widget; so an enlarged pixel covers the device pixels between the boundaries of its edges,
// whole, unsmoothed and never lost, and pictures side by side meet without gap or overlap. At a
// ratio of 1 every boundary is the coordinate itself.
class DevicePixels
{
public:
    // Makes device pixels the painter's coordinates until this ends; the painter's transformation
    // so far, which scales and translates only, gives the boundaries.
    explicit DevicePixels(QPainter& painter);

    // Gives the painter its transformation back.
    ~DevicePixels();

    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

    // True when each logical pixel of the painter is exactly one device pixel.
    static bool isOneToOne(const QPainter& painter);

    // The device pixel boundary of the logical x or y coordinate.
    int x(int logical) const;
    int y(int logical) const;

    // The device pixels between the boundaries of the logical rectangle's edges.
    QRect toDevice(const QRect& logical) const;

    // Draws picture with its top-left corner at the logical point at, each of its pixels
    // enlarged to zoom × zoom logical pixels (zoom 1 or more); only the part within the logical
    // rectangle exposed is drawn.
    void drawEnlarged(const QImage& picture, QPoint at, int zoom, const QRect& exposed) const;

private:
    QPainter& m_painter;
    QTransform m_toDevice;
};
