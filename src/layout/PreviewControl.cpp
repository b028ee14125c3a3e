#include "PreviewControl.h"

#include <algorithm>

namespace tarvilo {
namespace {

using enum PreviewControl;

constexpr std::array<PreviewControl, PreviewControlCount> Controls{
    btn_route,      btn_pan,      btn_north,        btn_birdview,     btn_center,    btn_zoomin,
    btn_zoomwin,    btn_zoomout,  btn_auto,         btn_distance,     btn_to,        btn_from,
    btn_largedummy, btn_menu,     btn_info,         BI_ImageButton19, btn_distance1, btn_to1,
    btn_from1,      btn_infobar,  btn_menu1,        btn_info1,        btn_schematic, btn_schematic2,
    btn_routeinfo,  btn_nextinfo, BI_ImageButton17,
};

constexpr std::array<std::string_view, PreviewControlCount> Names{
    "btn_route",        "btn_pan",          "btn_north",      "btn_birdview",   "btn_center",
    "btn_zoomin",       "btn_zoomwin",      "btn_zoomout",    "btn_auto",       "btn_distance",
    "btn_to",           "btn_from",         "btn_largedummy", "btn_menu",       "btn_info",
    "BI_ImageButton19", "btn_distance1",    "btn_to1",        "btn_from1",      "btn_infobar",
    "btn_menu1",        "btn_info1",        "btn_schematic",  "btn_schematic2", "btn_routeinfo",
    "btn_nextinfo",     "BI_ImageButton17",
};

constexpr bool enumerationMatchesTables()
{
    for (std::size_t i = 0; i < PreviewControlCount; ++i) {
        if (ControlIndex(Controls[i]) != i)
            return false;
    }
    return true;
}
static_assert(enumerationMatchesTables());

} // namespace

const std::array<PreviewControl, PreviewControlCount>& AllPreviewControls()
{
    return Controls;
}

std::string_view ControlName(PreviewControl control)
{
    return Names[ControlIndex(control)];
}

std::optional<PreviewControl> ControlByName(std::string_view name)
{
    const auto found = std::find(Names.begin(), Names.end(), name);
    if (found == Names.end())
        return std::nullopt;
    return Controls[static_cast<std::size_t>(found - Names.begin())];
}

} // namespace tarvilo
