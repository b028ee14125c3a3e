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

// Where a group moves along one axis: the offset, the line it snapped to, and the gaps of the
// spacing it snapped to.
struct AxisMove
{
    Coordinate delta = 0;
    std::optional<Coordinate> guide;
    std::vector<tarvilo::Distance> spacings;
};

// A neighbour's extent along the axis and across it.
struct Band
{
    Coordinate low = 0;
    Coordinate high = 0;
    Coordinate crossLow = 0;
    Coordinate crossHigh = 0;
};

struct Spacing
{
    Coordinate shift = 0;
    std::vector<tarvilo::Distance> marks;
};

// The middle of what the two spans share, or the first one's middle.
Coordinate crossing(Coordinate lowA, Coordinate highA, Coordinate lowB, Coordinate highB)
{
    const Coordinate low = std::max(lowA, lowB);
    const Coordinate high = std::min(highA, highB);
    return low < high ? low + (high - low) / 2 : lowA + (highA - lowA) / 2;
}

// The rectangles' bounding box moved by dx and dy, as a band along x (across) or along y.
Band bounds(std::span<const tarvilo::TElementRect> rects, Coordinate dx, Coordinate dy, bool across)
{
    Band band{std::numeric_limits<Coordinate>::max(), std::numeric_limits<Coordinate>::min(),
              std::numeric_limits<Coordinate>::max(), std::numeric_limits<Coordinate>::min()};
    for (const tarvilo::TElementRect& rect : rects) {
        const Coordinate left = rect.Left + dx;
        const Coordinate top = rect.Top + dy;
        const Coordinate right = left + std::max(rect.Width, 0);
        const Coordinate bottom = top + std::max(rect.Height, 0);
        band.low = std::min(band.low, across ? left : top);
        band.high = std::max(band.high, across ? right : bottom);
        band.crossLow = std::min(band.crossLow, across ? top : left);
        band.crossHigh = std::max(band.crossHigh, across ? bottom : right);
    }
    return band;
}

// The band's nearest neighbour beyond its high edge in the row, if any.
const Band* nextAfter(const Band& band, std::span<const Band> row)
{
    const Band* next = nullptr;
    for (const Band& other : row) {
        if (other.low >= band.high && (!next || other.low < next->low))
            next = &other;
    }
    return next;
}

// The smallest shift, within SnapDistance, that gives the box a gap to a neighbour in the row
// equal to the gap between two neighbours of the row, with both gaps: the one it equals first.
std::optional<Spacing> equalSpacing(const Band& box, std::span<const Band> row, bool across)
{
    std::optional<Spacing> best;
    const Coordinate size = box.high - box.low;
    // Nothing else may stand in the gap or under the box, so that the neighbour is the nearest.
    const auto free = [row](Coordinate from, Coordinate to) {
        return std::ranges::none_of(
            row, [&](const Band& other) { return other.low < to && other.high > from; });
    };
    const auto gapOf = [across](const Band& a, const Band& b) {
        return tarvilo::Distance{.across = across,
                                 .low = a.high,
                                 .high = b.low,
                                 .at = crossing(a.crossLow, a.crossHigh, b.crossLow, b.crossHigh)};
    };
    for (const Band& a : row) {
        const Band* b = nextAfter(a, row);
        if (!b || b->low == a.high)
            continue;
        const Coordinate gap = b->low - a.high;
        for (const Band& neighbour : row) {
            // The box right of the neighbour, or left of it.
            for (const bool right : {true, false}) {
                const Coordinate newLow = right ? neighbour.high + gap : neighbour.low - gap - size;
                const Coordinate shift = newLow - box.low;
                if (std::abs(shift) > SnapDistance ||
                    (best && std::abs(shift) >= std::abs(best->shift)) ||
                    !free(right ? neighbour.high : newLow, right ? newLow + size : neighbour.low))
                    continue;
                const Band moved{newLow, newLow + size, box.crossLow, box.crossHigh};
                best = Spacing{
                    shift,
                    {gapOf(a, *b), right ? gapOf(neighbour, moved) : gapOf(moved, neighbour)}};
            }
        }
    }
    return best;
}

// The neighbours that share the moved box's rows (for a move across) or columns, and where the
// box lies on the other axis.
struct Row
{
    std::vector<Band> neighbours;
    Coordinate crossLow = 0;
    Coordinate crossHigh = 0;
    bool across = true;
};

// Each span is a low edge and a size, which is never negative.
AxisMove movedAxis(std::span<const std::pair<Coordinate, Coordinate>> spans, Coordinate delta,
                   Coordinate screen, const std::vector<Coordinate>* lines, const Row& row)
{
    AxisMove move{.delta = delta, .guide = std::nullopt, .spacings = {}};
    if (spans.empty())
        return move;
    Coordinate low = std::numeric_limits<Coordinate>::max();
    Coordinate high = std::numeric_limits<Coordinate>::min();
    for (const auto& [start, size] : spans) {
        low = std::min(low, start);
        high = std::max(high, start + size);
    }
    const Coordinate size = high - low;
    const std::optional<Snap> snap =
        nearestSnap({low + delta, low + delta + size, low + delta + size / 2}, lines);
    std::optional<Spacing> spacing = equalSpacing(
        {low + delta, high + delta, row.crossLow, row.crossHigh}, row.neighbours, row.across);
    if (spacing && (!snap || std::abs(spacing->shift) < std::abs(snap->shift))) {
        move.delta += spacing->shift;
        move.spacings = std::move(spacing->marks);
    } else if (snap) {
        move.delta += snap->shift;
        move.guide = snap->line;
    }
    // As far outside as it began and no further: each span allows the offsets that leave no more
    // of it beyond the screen's edges than at the start, and that keep it within the values a
    // layout file holds.
    Coordinate least = std::numeric_limits<Coordinate>::min();
    Coordinate most = std::numeric_limits<Coordinate>::max();
    for (const auto& [start, extent] : spans) {
        const Coordinate outside =
            std::max<Coordinate>(0, -start) + std::max<Coordinate>(0, start + extent - screen);
        least = std::max(least, tarvilo::SaturatedInt32(-outside) - start);
        most = std::min(most, tarvilo::SaturatedInt32(screen - extent + outside) - start);
    }
    const Coordinate kept = std::clamp(move.delta, least, most);
    if (kept != move.delta) {
        move.guide.reset();
        move.spacings.clear();
    }
    move.delta = kept;
    return move;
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
                        const SnapLines* snap, bool lockAxis,
                        std::span<const tarvilo::TElementRect> neighbours)
{
    if (!edges) {
        GroupMove move = groupMove({&start, 1}, delta, snap, lockAxis, neighbours);
        return {movedBy(start, move.dx, move.dy), std::move(move.guides), std::move(move.spacings)};
    }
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
                    const SnapLines* snap, bool lockAxis,
                    std::span<const tarvilo::TElementRect> neighbours)
{
    Coordinate dx = delta.x();
    Coordinate dy = delta.y();
    if (lockAxis)
        (std::abs(dx) >= std::abs(dy) ? dy : dx) = 0;
    std::vector<std::pair<Coordinate, Coordinate>> across;
    std::vector<std::pair<Coordinate, Coordinate>> down;
    for (const tarvilo::TElementRect& start : starts) {
        across.emplace_back(start.Left, std::max(start.Width, 0));
        down.emplace_back(start.Top, std::max(start.Height, 0));
    }
    // The box's rows and columns where the pointer has taken it, before any snap.
    const Band box = bounds(starts, dx, dy, true);
    const Band boxDown = bounds(starts, dx, dy, false);
    Row row{.neighbours = {}, .crossLow = box.crossLow, .crossHigh = box.crossHigh, .across = true};
    Row column{.neighbours = {},
               .crossLow = boxDown.crossLow,
               .crossHigh = boxDown.crossHigh,
               .across = false};
    if (snap) {
        for (const tarvilo::TElementRect& neighbour : neighbours) {
            if (neighbour.Width <= 0 || neighbour.Height <= 0)
                continue;
            const Band alongX = bounds({&neighbour, 1}, 0, 0, true);
            const Band alongY = bounds({&neighbour, 1}, 0, 0, false);
            if (alongX.crossLow < box.crossHigh && alongX.crossHigh > box.crossLow)
                row.neighbours.push_back(alongX);
            if (alongY.crossLow < boxDown.crossHigh && alongY.crossHigh > boxDown.crossLow)
                column.neighbours.push_back(alongY);
        }
    }
    AxisMove x = movedAxis(across, dx, tarvilo::ScreenWidth, snap ? &snap->vertical : nullptr, row);
    AxisMove y =
        movedAxis(down, dy, tarvilo::ScreenHeight, snap ? &snap->horizontal : nullptr, column);
    GroupMove move{.dx = x.delta, .dy = y.delta, .guides = {}, .spacings = std::move(x.spacings)};
    move.spacings.insert(move.spacings.end(), y.spacings.begin(), y.spacings.end());
    if (x.guide)
        move.guides.push_back({Qt::Vertical, *x.guide});
    if (y.guide)
        move.guides.push_back({Qt::Horizontal, *y.guide});
    return move;
}

tarvilo::TElementRect movedBy(const tarvilo::TElementRect& rect, std::int64_t dx, std::int64_t dy)
{
    return {.Width = rect.Width,
            .Height = rect.Height,
            .Left = tarvilo::SaturatedInt32(rect.Left + dx),
            .Top = tarvilo::SaturatedInt32(rect.Top + dy)};
}
