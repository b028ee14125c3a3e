// SPDX-License-Identifier: GPL-3.0-or-later
#include "Arrangement.h"

#include "SaturatedInt32.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <ranges>

namespace tarvilo {
namespace {

// Works out new rectangles for the align, distribute and size commands and leaves the given ones
// untouched. Arrange checks the number of rectangles, and for sizing the active index, then picks
// one of three helpers, which rely on those checks. An Axis lets the same code serve both
// directions. Positions are computed in 64 bits and narrowed by SaturatedInt32 only when stored.
// Results stay in the order of the input, even where distributing works in sorted order.
static_assert(
    [] {
        for (std::size_t i = 0; i < ArrangeCommands.size(); ++i)
            if (static_cast<std::size_t>(ArrangeCommands[i].command) != i)
                return false;
        return true;
    }(),
    "ArrangeInfo looks a command up by its value");

// By ArrangeGroup.
constexpr std::array<std::size_t, 3> MinimumCounts{2, 3, 2};

// One direction of a rectangle: the member holding its low edge and the one holding its extent.
struct Axis
{
    // Pointers to members: with Horizontal, rect.*axis.start is rect.Left and rect.*axis.size is
    // rect.Width.
    std::int32_t TElementRect::*start;
    std::int32_t TElementRect::*size;
};

constexpr Axis Horizontal{&TElementRect::Left, &TElementRect::Width};
constexpr Axis Vertical{&TElementRect::Top, &TElementRect::Height};

std::int64_t lowEdge(const TElementRect& rect, Axis axis)
{
    return rect.*axis.start;
}

std::int64_t highEdge(const TElementRect& rect, Axis axis)
{
    // The start is widened before the addition, so an edge beyond the 32-bit range does not
    // overflow.
    return std::int64_t{rect.*axis.start} + rect.*axis.size;
}

// Rounds towards minus infinity, where the built-in division rounds towards zero; divisor > 0.
std::int64_t floorDiv(std::int64_t dividend, std::int64_t divisor)
{
    const std::int64_t quotient = dividend / divisor;
    // For -7 / 2 the quotient is -3 and the remainder -1, which gives -4; -8 / 2 leaves no
    // remainder and stays -4.
    return dividend % divisor < 0 ? quotient - 1 : quotient;
}

enum class Anchor { Low, Centre, High };

std::vector<TElementRect> aligned(std::span<const TElementRect> rects, Axis axis, Anchor anchor)
{
    // The minimum of an empty range is undefined; Arrange lets no fewer than two rectangles
    // through.
    const std::int64_t low =
        std::ranges::min(rects | std::views::transform([axis](const TElementRect& rect) {
                             return lowEdge(rect, axis);
                         }));
    const std::int64_t high =
        std::ranges::max(rects | std::views::transform([axis](const TElementRect& rect) {
                             return highEdge(rect, axis);
                         }));
    // Twice the centre line: that of the box, or half a pixel left of it where the widest
    // rectangle, whose edges become the box's, cannot be centred on it.
    const std::int64_t widest = std::ranges::max(
        rects | std::views::transform(
                    [axis](const TElementRect& rect) -> std::int64_t { return rect.*axis.size; }));
    // Spans 0 to 10 and 5 to 11 give low 0, high 11 and widest 10, so floorDiv(1, 2) * 2 + 10 =
    // 10, a line at 5 instead of 5.5. The widest then starts at 0 and the other at (10 - 6) / 2 =
    // 2. A second run finds the box 0 to 10 and gets the same line.
    const std::int64_t centreLine = floorDiv(low + high - widest, 2) * 2 + widest;
    std::vector<TElementRect> result(rects.begin(), rects.end());
    for (TElementRect& rect : result) {
        const std::int64_t size = rect.*axis.size;
        const std::int64_t start = anchor == Anchor::Low    ? low
                                   : anchor == Anchor::High ? high - size
                                                            : floorDiv(centreLine - size, 2);
        // Only the start is written, so aligning never changes a size.
        rect.*axis.start = SaturatedInt32(start);
    }
    return result;
}

std::vector<TElementRect> distributed(std::span<const TElementRect> rects, Axis axis)
{
    // Holds indexes into rects, so that the sorted sequence can be walked while each result goes
    // back to its original place.
    std::vector<std::size_t> order(rects.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order, {}, [&](std::size_t i) { return rects[i].*axis.start; });

    // At least 2, since distributing needs three rectangles; the division below therefore never
    // meets zero.
    const auto gaps = static_cast<std::int64_t>(order.size() - 1);
    // Measured from the first start to the last start, so the sizes of all but the last are
    // subtracted. Starts 0, 15 and 41 with widths of 10 leave 41 - 20 = 21.
    std::int64_t space = lowEdge(rects[order.back()], axis) - lowEdge(rects[order.front()], axis);
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        space -= rects[order[i]].*axis.size;
    const std::int64_t gap = floorDiv(space, gaps);
    // Space 21 over two gaps gives gap 10 and one wider gap. Overlaps work too: space -3 gives gap
    // -2 and one wider gap, so the gaps are -1 and -2. Rounding down keeps this remainder from
    // being negative.
    std::int64_t widerGaps = space - gap * gaps;

    std::vector<TElementRect> result(rects.begin(), rects.end());
    // Positions run on unclamped, so that one saturated rectangle does not shift the rest.
    std::int64_t start = lowEdge(rects[order.front()], axis);
    // The first and last are left out, as they keep their places. In the example the middle one
    // moves to 0 + 10 + 10 + 1 = 21, and 21 + 10 + 10 meets the last at 41.
    for (std::size_t i = 1; i + 1 < order.size(); ++i) {
        const TElementRect& previous = rects[order[i - 1]];
        start += previous.*axis.size + gap + (widerGaps-- > 0 ? 1 : 0);
        result[order[i]].*axis.start = SaturatedInt32(start);
    }
    return result;
}

std::vector<TElementRect> sizedLike(std::span<const TElementRect> rects, const TElementRect& model,
                                    bool width, bool height)
{
    // The changes go into a copy, so model, which refers into rects, keeps its size throughout.
    std::vector<TElementRect> result(rects.begin(), rects.end());
    for (TElementRect& rect : result) {
        if (width)
            rect.Width = SaturatedInt32(model.Width);
        if (height)
            rect.Height = SaturatedInt32(model.Height);
    }
    return result;
}

} // namespace

std::size_t ArrangeMinimumCount(ArrangeCommand command)
{
    // MinimumCounts is indexed by the group's value, so its entries must follow the order of
    // ArrangeGroup.
    return MinimumCounts[static_cast<std::size_t>(ArrangeInfo(command).group)];
}

std::vector<TElementRect> Arrange(ArrangeCommand command, std::span<const TElementRect> rects,
                                  std::size_t active)
{
    // active counts for the size commands alone; aligning and distributing accept any index.
    const bool sizing = ArrangeInfo(command).group == ArrangeGroup::MatchSize;
    if (rects.size() < ArrangeMinimumCount(command) || (sizing && active >= rects.size()))
        return {rects.begin(), rects.end()};
    // Without a default label, a compiler that checks switches over enums can report a command
    // that has no case.
    switch (command) {
    case ArrangeCommand::AlignLeft:
        return aligned(rects, Horizontal, Anchor::Low);
    case ArrangeCommand::AlignHorizontalCentres:
        return aligned(rects, Horizontal, Anchor::Centre);
    case ArrangeCommand::AlignRight:
        return aligned(rects, Horizontal, Anchor::High);
    case ArrangeCommand::AlignTop:
        return aligned(rects, Vertical, Anchor::Low);
    case ArrangeCommand::AlignVerticalCentres:
        return aligned(rects, Vertical, Anchor::Centre);
    case ArrangeCommand::AlignBottom:
        return aligned(rects, Vertical, Anchor::High);
    case ArrangeCommand::DistributeHorizontally:
        return distributed(rects, Horizontal);
    case ArrangeCommand::DistributeVertically:
        return distributed(rects, Vertical);
    case ArrangeCommand::SameWidth:
        return sizedLike(rects, rects[active], true, false);
    case ArrangeCommand::SameHeight:
        return sizedLike(rects, rects[active], false, true);
    case ArrangeCommand::SameSize:
        return sizedLike(rects, rects[active], true, true);
    }
    return {rects.begin(), rects.end()};
}

} // namespace tarvilo
