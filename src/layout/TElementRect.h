// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tarvilo {

// A skin element's rectangle in pixels of the 240 × 320 screen, always in this order.
// Nothing scales, clips or range-checks it.
struct TElementRect
{
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Left = 0;
    std::int32_t Top = 0;

    friend bool operator==(const TElementRect&, const TElementRect&) = default;
};

// The names of the rectangle's fields, in its order, as tables and messages show them (UTF-8).
inline constexpr std::array<std::string_view, 4> RectFieldNames{"Breite", "Höhe", "X", "Y"};

} // namespace tarvilo
