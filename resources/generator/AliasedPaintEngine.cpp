// SPDX-License-Identifier: GPL-3.0-or-later
#include "AliasedPaintEngine.h"

#include <QPainterPath>

// Forwards painting to a second QPainter that is open on the target image. begin opens that
// painter and end closes it; in between, updateState copies changed settings across and the draw
// calls repeat each shape or picture with them. The inner painter therefore has to hold the
// current state before a draw call reaches it.
AliasedPaintEngine::AliasedPaintEngine(QImage& target)
    : QPaintEngine(QPaintEngine::AllFeatures), target_(target)
{}

bool AliasedPaintEngine::begin(QPaintDevice*)
{
    if (!painter_.begin(&target_))
        return false;
    // Set once per begin, and updateState forwards no render hints, so a request for antialiasing
    // on the outer painter does not reach the image.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    return true;
}

bool AliasedPaintEngine::end()
{
    return painter_.end();
}

void AliasedPaintEngine::updateState(const QPaintEngineState& newState)
{
    // Only settings flagged as changed are copied; the inner painter keeps the others from earlier
    // calls.
    const QPaintEngine::DirtyFlags dirty = newState.state();
    if (dirty & DirtyPen)
        painter_.setPen(newState.pen());
    if (dirty & DirtyBrush)
        painter_.setBrush(newState.brush());
    if (dirty & DirtyBrushOrigin)
        painter_.setBrushOrigin(newState.brushOrigin());
    if (dirty & DirtyBackground)
        painter_.setBackground(newState.backgroundBrush());
    if (dirty & DirtyBackgroundMode)
        painter_.setBackgroundMode(newState.backgroundMode());
    // The transform goes first: a clip set below is taken in the coordinates it describes.
    if (dirty & DirtyTransform)
        painter_.setTransform(newState.transform());
    if (dirty & DirtyClipPath)
        painter_.setClipPath(newState.clipPath(), newState.clipOperation());
    if (dirty & DirtyClipRegion)
        painter_.setClipRegion(newState.clipRegion(), newState.clipOperation());
    // Comes after the clip shapes because setting one switches clipping on in QPainter; a state
    // with clipping disabled has to have the last word.
    if (dirty & DirtyClipEnabled)
        painter_.setClipping(newState.isClipEnabled());
    if (dirty & DirtyCompositionMode)
        painter_.setCompositionMode(newState.compositionMode());
    if (dirty & DirtyOpacity)
        painter_.setOpacity(newState.opacity());
}

void AliasedPaintEngine::drawPath(const QPainterPath& path)
{
    painter_.drawPath(path);
}

void AliasedPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode)
{
    // A polyline stays open and unfilled. Of the other modes only WindingMode fills by winding;
    // the rest use the odd-even rule.
    if (mode == PolylineMode)
        painter_.drawPolyline(points, pointCount);
    else
        painter_.drawPolygon(points, pointCount,
                             mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
}

void AliasedPaintEngine::drawPixmap(const QRectF& rect, const QPixmap& pixmap,
                                    const QRectF& sourceRect)
{
    painter_.drawPixmap(rect, pixmap, sourceRect);
}

void AliasedPaintEngine::drawImage(const QRectF& rect, const QImage& image,
                                   const QRectF& sourceRect, Qt::ImageConversionFlags flags)
{
    painter_.drawImage(rect, image, sourceRect, flags);
}

QPaintEngine::Type AliasedPaintEngine::type() const
{
    return QPaintEngine::User;
}
