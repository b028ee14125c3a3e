// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/GestureGeometry.h"

#include "gui/preview/ScreenMapping.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <optional>

namespace {

using Coordinate = std::int64_t;

std::int32_t saturated(Coordinate value)
{
    return static_cast<std::int32_t>(std::clamp<Coordinate>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// One axis of the rectangle: its low and high edge, and the line it snapped to.
struct Span
{
    Coordinate low = 0;
    Coordinate high = 0;
    std::optional<Coordinate> guide;
};

struct Snap
{
    Coordinate shift = 0;
    Coordinate line = 0;
};

// The smallest shift that puts one of the features on one of the lines, if one is within reach.
std::optional<Snap> nearestSnap(std::initializer_list<Coordinate> features,
                                const std::vector<Coordinate>* lines)
{
    std::optional<Snap> best;
    if (!lines)
        return best;
    for (const Coordinate feature : features) {
        for (const Coordinate line : *lines) {
            const Coordinate shift = line - feature;
            if (std::abs(shift) <= SnapDistance &&
                (!best || std::abs(shift) < std::abs(best->shift)))
                best = Snap{shift, line};
        }
    }
    return best;
}

Span moved(Coordinate low, Coordinate size, Coordinate delta, Coordinate screen,
           const std::vector<Coordinate>* lines)
{
    Span span{.low = low + delta, .high = 0, .guide = std::nullopt};
    if (const std::optional<Snap> snap =
            nearestSnap({span.low, span.low + size, span.low + size / 2}, lines)) {
        span.low += snap->shift;
        span.guide = snap->line;
    }
    // As far outside as it began and no further: the range of low edges with no more of the
    // element beyond the screen's edges than at the start.
    const Coordinate outside =
        std::max<Coordinate>(0, -low) + std::max<Coordinate>(0, low + size - screen);
    const Coordinate kept = saturated(std::clamp(span.low, -outside, screen - size + outside));
    if (kept != span.low)
        span.guide.reset();
    span.low = kept;
    span.high = kept + size;
    return span;
}

Span resized(Coordinate low, Coordinate size, bool movesLow, bool movesHigh, Coordinate delta,
             Coordinate screen, const std::vector<Coordinate>* lines)
{
    Span span{.low = low, .high = low + size, .guide = std::nullopt};
    const auto snapped = [&](Coordinate edge) {
        if (const std::optional<Snap> snap = nearestSnap({edge}, lines)) {
            span.guide = snap->line;
            return edge + snap->shift;
        }
        return edge;
    };
    if (movesLow)
        span.low =
            std::clamp(snapped(span.low + delta), std::min<Coordinate>(0, low), span.high - 1);
    if (movesHigh)
        span.high =
            std::clamp(snapped(span.high + delta), span.low + 1, std::max(screen, span.high));
    if (span.guide && *span.guide != (movesLow ? span.low : span.high))
        span.guide.reset();
    return span;
}

} // namespace

GestureStep gestureStep(const tarvilo::TElementRect& start, Qt::Edges edges, QPoint delta,
                        const SnapLines* snap, bool lockAxis)
{
    Coordinate dx = delta.x();
    Coordinate dy = delta.y();
    const std::vector<Coordinate>* vertical = snap ? &snap->vertical : nullptr;
    const std::vector<Coordinate>* horizontal = snap ? &snap->horizontal : nullptr;
    Span x;
    Span y;
    if (!edges) {
        if (lockAxis)
            (std::abs(dx) >= std::abs(dy) ? dy : dx) = 0;
        x = moved(start.Left, std::max(start.Width, 0), dx, ScreenMapping::ScreenWidth, vertical);
        y = moved(start.Top, std::max(start.Height, 0), dy, ScreenMapping::ScreenHeight,
                  horizontal);
    } else {
        x = resized(start.Left, std::max(start.Width, 1), edges & Qt::LeftEdge,
                    edges & Qt::RightEdge, dx, ScreenMapping::ScreenWidth, vertical);
        y = resized(start.Top, std::max(start.Height, 1), edges & Qt::TopEdge,
                    edges & Qt::BottomEdge, dy, ScreenMapping::ScreenHeight, horizontal);
    }

    GestureStep step;
    // A move keeps the size exactly; a resize sets it from the edges.
    step.rect = {.Width = edges ? saturated(x.high - x.low) : start.Width,
                 .Height = edges ? saturated(y.high - y.low) : start.Height,
                 .Left = saturated(x.low),
                 .Top = saturated(y.low)};
    if (x.guide)
        step.guides.push_back({Qt::Vertical, *x.guide});
    if (y.guide)
        step.guides.push_back({Qt::Horizontal, *y.guide});
    return step;
}

tarvilo::TElementRect movedBy(const tarvilo::TElementRect& rect, std::int64_t dx, std::int64_t dy)
{
    return {.Width = rect.Width,
            .Height = rect.Height,
            .Left = saturated(rect.Left + dx),
            .Top = saturated(rect.Top + dy)};
}
