// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/GestureGeometry.h"

#include "gui/preview/ScreenMapping.h"
#include "layout/SaturatedInt32.h"
#include "layout/Screens.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

namespace {

using Coordinate = std::int64_t;

// One axis of the rectangle: its low and high edge, and the line it snapped to.
struct Span
{
    Coordinate low = 0;
    // The first coordinate past the span, low plus size, so high - low is the size.
    Coordinate high = 0;
    std::optional<Coordinate> guide;
};

// A snap that was found: the signed shift that carries a feature onto line, so that feature +
// shift equals line.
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
            // With a feature at 98 and lines at 95 and 100 the shifts are -3 and 2, so 100 wins.
            // On a tie the first one found stays, in the order of the features and then of the
            // lines.
            if (std::abs(shift) <= SnapDistance &&
                (!best || std::abs(shift) < std::abs(best->shift)))
                best = Snap{shift, line};
        }
    }
    return best;
}

// Where a group moves along one axis: the offset, and the line it snapped to.
struct AxisMove
{
    Coordinate delta = 0;
    std::optional<Coordinate> guide;
};

// Each span is a low edge and a size, which is never negative.
AxisMove movedAxis(std::span<const std::pair<Coordinate, Coordinate>> spans, Coordinate delta,
                   Coordinate screen, const std::vector<Coordinate>* lines)
{
    AxisMove move{.delta = delta, .guide = std::nullopt};
    // Without spans the bounds below would keep their extreme starting values, and high - low
    // would overflow.
    if (spans.empty())
        return move;
    Coordinate low = std::numeric_limits<Coordinate>::max();
    Coordinate high = std::numeric_limits<Coordinate>::min();
    for (const auto& [start, size] : spans) {
        low = std::min(low, start);
        high = std::max(high, start + size);
    }
    const Coordinate size = high - low;
    // The low edge, the high edge and the centre of the bounding box, in the order that decides
    // ties. The halving drops a fraction: a size of 25 has its centre at 12.
    if (const std::optional<Snap> snap =
            nearestSnap({low + delta, low + delta + size, low + delta + size / 2}, lines)) {
        move.delta += snap->shift;
        move.guide = snap->line;
    }
    // As far outside as it began and no further: each span allows the offsets that leave no more
    // of it beyond the screen's edges than at the start, and that keep it within the values a
    // layout file holds.
    Coordinate least = std::numeric_limits<Coordinate>::min();
    Coordinate most = std::numeric_limits<Coordinate>::max();
    for (const auto& [start, extent] : spans) {
        // A span from -10 with size 50 on a screen of 240 is 10 outside. It may then start
        // anywhere from -10 to 200, which allows offsets from 0 to 210.
        const Coordinate outside =
            std::max<Coordinate>(0, -start) + std::max<Coordinate>(0, start + extent - screen);
        // The limits of all spans are intersected, so the span with the least room stops the whole
        // group. Offset 0 fits every span, so least <= 0 <= most and the clamp below has a valid
        // range.
        least = std::max(least, tarvilo::SaturatedInt32(-outside) - start);
        most = std::min(most, tarvilo::SaturatedInt32(screen - extent + outside) - start);
    }
    const Coordinate kept = std::clamp(move.delta, least, most);
    // A group stopped short of its snapped offset no longer lies on the line, so the guide goes.
    if (kept != move.delta)
        move.guide.reset();
    move.delta = kept;
    return move;
}

// Moves the low or the high edge by delta while the other stays. The size must be at least 1, or
// the lower bounds of the clamps could exceed the upper ones.
Span resized(Coordinate low, Coordinate size, bool movesLow, bool movesHigh, Coordinate delta,
             Coordinate screen, const std::vector<Coordinate>* lines)
{
    Span span{.low = low, .high = low + size, .guide = std::nullopt};
    // Also records the line in span.guide; an edge with no line in reach comes back as it was.
    const auto snapped = [&](Coordinate edge) {
        if (const std::optional<Snap> snap = nearestSnap({edge}, lines)) {
            span.guide = snap->line;
            return edge + snap->shift;
        }
        return edge;
    };
    // The edge stops one pixel before the high one: a span from 20 to 60 with delta 50 aims at 70
    // and ends at 59. At the other end it stops at 0, or at its starting place if that was already
    // below 0.
    if (movesLow)
        span.low =
            std::clamp(snapped(span.low + delta), std::min<Coordinate>(0, low), span.high - 1);
    // Likewise for the high edge, which stops at the screen's size or, if it began beyond that,
    // where it began.
    if (movesHigh)
        span.high =
            std::clamp(snapped(span.high + delta), span.low + 1, std::max(screen, span.high));
    // The clamp may have taken the edge off its line after the snap was noted.
    if (span.guide && *span.guide != (movesLow ? span.low : span.high))
        span.guide.reset();
    return span;
}

} // namespace

GestureStep gestureStep(const tarvilo::TElementRect& start, Qt::Edges edges, QPoint delta,
                        const SnapLines* snap, bool lockAxis)
{
    // No edges means a move, worked out as a group of one so that both follow the same limits.
    if (!edges) {
        GroupMove move = groupMove({&start, 1}, delta, snap, lockAxis);
        return {movedBy(start, move.dx, move.dy), std::move(move.guides)};
    }
    // An empty or negative size is taken as 1, which meets what resized() needs.
    const Span x =
        resized(start.Left, std::max(start.Width, 1), edges & Qt::LeftEdge, edges & Qt::RightEdge,
                delta.x(), tarvilo::ScreenWidth, snap ? &snap->vertical : nullptr);
    const Span y =
        resized(start.Top, std::max(start.Height, 1), edges & Qt::TopEdge, edges & Qt::BottomEdge,
                delta.y(), tarvilo::ScreenHeight, snap ? &snap->horizontal : nullptr);
    GestureStep step;
    step.rect = {.Width = tarvilo::SaturatedInt32(x.high - x.low),
                 .Height = tarvilo::SaturatedInt32(y.high - y.low),
                 .Left = tarvilo::SaturatedInt32(x.low),
                 .Top = tarvilo::SaturatedInt32(y.low)};
    if (x.guide)
        step.guides.push_back({Qt::Vertical, *x.guide});
    if (y.guide)
        step.guides.push_back({Qt::Horizontal, *y.guide});
    return step;
}

GroupMove groupMove(std::span<const tarvilo::TElementRect> starts, QPoint delta,
                    const SnapLines* snap, bool lockAxis)
{
    Coordinate dx = delta.x();
    Coordinate dy = delta.y();
    // The shorter way is dropped, and on a tie the vertical one: (5, -5) becomes (5, 0).
    if (lockAxis)
        (std::abs(dx) >= std::abs(dy) ? dy : dx) = 0;
    std::vector<std::pair<Coordinate, Coordinate>> across;
    std::vector<std::pair<Coordinate, Coordinate>> down;
    for (const tarvilo::TElementRect& start : starts) {
        // Negative sizes count as 0 here for the bounds only; movedBy() keeps the rectangle's own
        // size.
        across.emplace_back(start.Left, std::max(start.Width, 0));
        down.emplace_back(start.Top, std::max(start.Height, 0));
    }
    const AxisMove x =
        movedAxis(across, dx, tarvilo::ScreenWidth, snap ? &snap->vertical : nullptr);
    const AxisMove y =
        movedAxis(down, dy, tarvilo::ScreenHeight, snap ? &snap->horizontal : nullptr);
    GroupMove move{.dx = x.delta, .dy = y.delta, .guides = {}};
    if (x.guide)
        move.guides.push_back({Qt::Vertical, *x.guide});
    if (y.guide)
        move.guides.push_back({Qt::Horizontal, *y.guide});
    return move;
}

tarvilo::TElementRect movedBy(const tarvilo::TElementRect& rect, std::int64_t dx, std::int64_t dy)
{
    // The sums are made in 64 bits because dx and dy are, and only then cut to the range of the
    // fields.
    return {.Width = rect.Width,
            .Height = rect.Height,
            .Left = tarvilo::SaturatedInt32(rect.Left + dx),
            .Top = tarvilo::SaturatedInt32(rect.Top + dy)};
}
