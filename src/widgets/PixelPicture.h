// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

// A picture shown from the widget's top-left corner at its own size or enlarged a whole number of
// times, every pixel a sharp square at any device pixel ratio (DevicePixels). Assistive technology
// sees it as a graphic.
class PixelPicture : public QWidget
{
    Q_OBJECT

public:
    explicit PixelPicture(QWidget* parent = nullptr);

    // Shows the picture; the widget takes its size times the zoom.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }

    // Enlarges every pixel to factor × factor pixels (1 or more); the widget's size follows.
    void setZoom(int factor);
    int zoom() const { return m_zoom; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    int m_zoom = 1;
};
