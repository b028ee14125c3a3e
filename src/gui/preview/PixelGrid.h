// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPainter;
class QRect;

// The faint grid of the navigation screen's pixels over an enlarged preview: a line one device
// pixel wide along the top and the left of every screen pixel, on the device pixel boundary where
// the screen pixel's picture begins (DevicePixels).
struct PixelGrid
{
    // The lowest zoom at which the grid is drawn: below it the lines would hide the picture.
    static constexpr int FirstZoom = 3;

    // Draws the lines that fall into area (widget pixels, the screen's origin at 0, 0) where each
    // screen pixel is zoom × zoom widget pixels; draws nothing below FirstZoom.
    static void paint(QPainter& painter, const QRect& area, int zoom);
};
