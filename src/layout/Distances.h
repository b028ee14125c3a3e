// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/TElementRect.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tarvilo {

// A gap measured along one axis, in screen pixels: from low to high along x (across) or y, on the
// line at the coordinate at of the other axis.
struct Distance
{
    bool across = true;
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::int64_t at = 0;

    std::int64_t length() const { return high - low; }

    friend bool operator==(const Distance&, const Distance&) = default;
};

// The gaps between the selected rectangle and the other one, or the screen of width × height
// when there is none: on each axis where the two lie apart, the gap between them; where one lies
// over the other, on each axis the gaps between their low edges and between their high edges,
// those that are not 0.
// A gap's line crosses the middle of the span the two share on the other axis, or the selected
// rectangle's middle where they share none. Rectangles without area have none.
std::vector<Distance> Distances(const TElementRect& selected,
                                const std::optional<TElementRect>& other, std::int64_t width,
                                std::int64_t height);

} // namespace tarvilo
