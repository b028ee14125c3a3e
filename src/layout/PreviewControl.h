// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvilo {

// The 27 clickable controls of the two screen previews, named as the window names them.
enum class PreviewControl : std::uint8_t {
    // map screen
    btn_route,
    btn_pan,
    btn_north,
    btn_birdview,
    btn_center,
    btn_zoomin,
    btn_zoomwin,
    btn_zoomout,
    btn_auto,
    btn_distance,
    btn_to,
    btn_from,
    btn_largedummy,
    btn_menu,
    btn_info,
    BI_ImageButton19,
    // schematic screen
    btn_distance1,
    btn_to1,
    btn_from1,
    btn_infobar,
    btn_menu1,
    btn_info1,
    btn_schematic,
    btn_schematic2,
    btn_routeinfo,
    btn_nextinfo,
    BI_ImageButton17,
};

inline constexpr std::size_t PreviewControlCount = 27;

// Every preview control, in the order of the enumeration.
const std::array<PreviewControl, PreviewControlCount>& AllPreviewControls();

// The control's object name, e.g. "btn_zoomin".
std::string_view ControlName(PreviewControl control);

// The control with that exact object name, or none.
std::optional<PreviewControl> ControlByName(std::string_view name);

inline constexpr std::size_t ControlIndex(PreviewControl control)
{
    return static_cast<std::size_t>(control);
}

} // namespace tarvilo
