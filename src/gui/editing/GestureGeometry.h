// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/preview/GuideLine.h"
#include "layout/Distances.h"
#include "layout/TElementRect.h"

#include <QPoint>
#include <Qt>
#include <cstdint>
#include <span>
#include <vector>

// The lines of one screen that edges and centre lines snap to, in screen pixels.
struct SnapLines
{
    std::vector<std::int64_t> vertical;   // x coordinates
    std::vector<std::int64_t> horizontal; // y coordinates
};

// An edge or centre line this close to a line, in screen pixels, snaps to it.
inline constexpr std::int64_t SnapDistance = 4;

// Where a gesture has taken an element, the lines it snapped to, and the gaps of an equal
// spacing it snapped to: the gap it now has to its neighbour and the gap that it equals.
struct GestureStep
{
    tarvilo::TElementRect rect;
    std::vector<GuideLine> guides;
    std::vector<tarvilo::Distance> spacings;
};

// The rectangle after the pointer moved by delta screen pixels since the gesture began at start:
// moved as a whole when edges is empty, else with those edges moved and never below 1 × 1. The
// moving edges, and a moved rectangle's centre lines, snap to the nearest line of snap within
// SnapDistance (no snapping when snap is null); lockAxis keeps a move to the axis along which the
// pointer moved farther. No edge ends further outside the 240 × 320 screen than it began, and
// every value saturates at the values a layout file holds (SaturatedInt32). A moved rectangle
// also snaps as groupMove() tells to the spacing of the neighbours.
GestureStep gestureStep(const tarvilo::TElementRect& start, Qt::Edges edges, QPoint delta,
                        const SnapLines* snap, bool lockAxis,
                        std::span<const tarvilo::TElementRect> neighbours = {});

// How far a group of rectangles moves together, the lines it snapped to and the gaps of an equal
// spacing it snapped to.
struct GroupMove
{
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    std::vector<GuideLine> guides;
    std::vector<tarvilo::Distance> spacings;
};

// The offset of a group that began at starts after the pointer moved by delta screen pixels: the
// edges and centre lines of the group's bounding box snap as those of one moved rectangle do,
// lockAxis keeps the move on one axis, and the offset stops where the first rectangle would end
// further outside the 240 × 320 screen than it began. Unless snap is null, the box also snaps
// within SnapDistance to where its gap to a neighbour in its row (or column) equals a gap between
// two neighbouring rectangles of neighbours in that row (or column), whichever snap is nearer; a
// line wins a tie.
GroupMove groupMove(std::span<const tarvilo::TElementRect> starts, QPoint delta,
                    const SnapLines* snap, bool lockAxis,
                    std::span<const tarvilo::TElementRect> neighbours = {});

// The rectangle moved by dx and dy, its edges saturating at the values a layout file holds.
tarvilo::TElementRect movedBy(const tarvilo::TElementRect& rect, std::int64_t dx, std::int64_t dy);
