// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/preview/GuideLine.h"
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

// Where a gesture has taken an element, and the lines it snapped to.
struct GestureStep
{
    tarvilo::TElementRect rect;
    std::vector<GuideLine> guides;
};

// The rectangle after the pointer moved by delta screen pixels since the gesture began at start:
// moved as a whole when edges is empty, else with those edges moved and never below 1 × 1. The
// moving edges, and a moved rectangle's centre lines, snap to the nearest line of snap within
// SnapDistance (no snapping when snap is null); lockAxis keeps a move to the axis along which the
// pointer moved farther. No edge ends further outside the 240 × 320 screen than it began, and
// every value saturates at the values a layout file holds (SaturatedInt32).
GestureStep gestureStep(const tarvilo::TElementRect& start, Qt::Edges edges, QPoint delta,
                        const SnapLines* snap, bool lockAxis);

// How far a group of rectangles moves together, and the lines it snapped to.
struct GroupMove
{
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    std::vector<GuideLine> guides;
};

// The offset of a group that began at starts after the pointer moved by delta screen pixels: the
// edges and centre lines of the group's bounding box snap as those of one moved rectangle do,
// lockAxis keeps the move on one axis, and the offset stops where the first rectangle would end
// further outside the 240 × 320 screen than it began.
GroupMove groupMove(std::span<const tarvilo::TElementRect> starts, QPoint delta,
                    const SnapLines* snap, bool lockAxis);

// The rectangle moved by dx and dy, its edges saturating at the values a layout file holds.
tarvilo::TElementRect movedBy(const tarvilo::TElementRect& rect, std::int64_t dx, std::int64_t dy);
