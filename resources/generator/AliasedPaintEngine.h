// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

// Replays everything painted through it onto an image with antialiasing switched off, so that a
// picture marked shape-rendering="crispEdges" keeps hard pixel edges although the SVG renderer
// always asks for antialiasing.
class AliasedPaintEngine : public QPaintEngine
{
public:
    // Paints onto target, which must outlive the engine.
    explicit AliasedPaintEngine(QImage& target);

    // Starts painting onto the target image; returns false when the image cannot be painted on.
    bool begin(QPaintDevice* device) override;
    // Finishes painting onto the target image; returns false when painting was not active.
    bool end() override;
    // Takes over pen, brush, transform, clip, opacity and composition, but never antialiasing.
    void updateState(const QPaintEngineState& newState) override;
    // Fills and strokes the path with the current pen and brush.
    void drawPath(const QPainterPath& path) override;
    // Draws the polygon, or the polyline in PolylineMode, with the current pen and brush.
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    // Draws the part sourceRect of pixmap into rect.
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& sourceRect) override;
    // Draws the part sourceRect of image into rect.
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& sourceRect,
                   Qt::ImageConversionFlags flags) override;
    // Returns QPaintEngine::User: this engine is none of Qt's own.
    Type type() const override;

private:
    QImage& target_;
    QPainter painter_;
};
