// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tarvilo {

// The values that a layout file reads back as written: every 32-bit value but the least,
// -2147483648, since the file reads a magnitude above 2147483647 as 0. Every command that computes
// a rectangle keeps within them.
inline constexpr std::int32_t GreatestLayoutValue = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t LeastLayoutValue = -GreatestLayoutValue;

// Whether a layout file reads the value back as written.
constexpr bool IsLayoutValue(std::int64_t value)
{
    return value >= LeastLayoutValue && value <= GreatestLayoutValue;
}

// The value clamped to the values a layout file holds, for rectangle arithmetic done in 64 bits.
constexpr std::int32_t SaturatedInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, LeastLayoutValue, GreatestLayoutValue));
}

} // namespace tarvilo
