// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A control's rectangle as the program sets it, in pixels of its parent: any signed 32-bit
// values, zero and negative sizes included. Nothing clips, scales or checks it.
struct ControlBounds
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const ControlBounds&, const ControlBounds&) = default;
};
