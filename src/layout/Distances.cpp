// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/Distances.h"

#include <algorithm>

namespace tarvilo {
namespace {

// One rectangle's extent along one axis. The high edge is where the rectangle ends, Left + Width
// or Top + Height, so two spans with equal facing edges touch without overlapping.
struct Span
{
    std::int64_t low = 0;
    std::int64_t high = 0;
};

// Where the line of a gap on the other axis crosses: the middle of what the two share there, or
// the selected span's middle.
std::int64_t crossing(Span selected, Span other)
{
    const std::int64_t low = std::max(selected.low, other.low);
    const std::int64_t high = std::min(selected.high, other.high);
    // Half the difference is added to low: 0 to 10 and 6 to 20 share 6 to 10, which gives 8. Spans
    // that merely touch share nothing and take the second branch.
    return low < high ? low + (high - low) / 2 : selected.low + (selected.high - selected.low) / 2;
}

void addAxis(std::vector<Distance>& gaps, bool across, Span selected, Span other, std::int64_t at,
             bool overlapping)
{
    const auto add = [&](std::int64_t low, std::int64_t high) {
        // Touching or flush edges give low == high and so no gap.
        if (low < high)
            gaps.push_back({.across = across, .low = low, .high = high, .at = at});
    };
    if (selected.high <= other.low) {
        add(selected.high, other.low);
    } else if (other.high <= selected.low) {
        add(other.high, selected.low);
    } else if (overlapping) {
        // With selected 10 to 50 inside other 0 to 100 this yields 0 to 10 and 50 to 100.
        add(std::min(selected.low, other.low), std::max(selected.low, other.low));
        add(std::min(selected.high, other.high), std::max(selected.high, other.high));
    }
}

} // namespace

std::vector<Distance> Distances(const TElementRect& selected,
                                const std::optional<TElementRect>& other, std::int64_t width,
                                std::int64_t height)
{
    const TElementRect target = other.value_or(TElementRect{
        .Width = static_cast<std::int32_t>(width), .Height = static_cast<std::int32_t>(height)});
    if (selected.Width <= 0 || selected.Height <= 0 || target.Width <= 0 || target.Height <= 0)
        return {};
    // The edges are summed in 64 bits, because Left + Width may exceed the 32-bit range.
    const Span selectedX{selected.Left, std::int64_t{selected.Left} + selected.Width};
    const Span selectedY{selected.Top, std::int64_t{selected.Top} + selected.Height};
    const Span otherX{target.Left, std::int64_t{target.Left} + target.Width};
    const Span otherY{target.Top, std::int64_t{target.Top} + target.Height};
    const auto apart = [](Span a, Span b) { return a.high <= b.low || b.high <= a.low; };
    // Both axes must overlap before edge gaps count; a rectangle beside the other, sharing only
    // rows with it, gets just the gap across.
    const bool overlapping = !apart(selectedX, otherX) && !apart(selectedY, otherY);
    std::vector<Distance> gaps;
    addAxis(gaps, true, selectedX, otherX, crossing(selectedY, otherY), overlapping);
    addAxis(gaps, false, selectedY, otherY, crossing(selectedX, otherX), overlapping);
    return gaps;
}

} // namespace tarvilo
