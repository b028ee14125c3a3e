// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>
#include <cstdint>

// A snap guide across the whole screen: a vertical line at the screen x coordinate position, or a
// horizontal one at the y coordinate.
struct GuideLine
{
    Qt::Orientation orientation = Qt::Vertical;
    std::int64_t position = 0;

    friend bool operator==(const GuideLine&, const GuideLine&) = default;
};
