// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreviewControl.h"

#include <algorithm>

namespace tarvilo {
namespace {

using enum PreviewControl;

// Ties each preview control to its object name in one constant table, from which the list of
// controls and both lookups are drawn. Going from control to name indexes the table directly, so
// the row order is checked at compile time; going from name to control searches it.
struct ControlRow
{
    PreviewControl control;
    std::string_view name;
};

// A row left out would leave a zero-filled one at the end, whose control has index 0, and the
// order check below would then stop the build.
constexpr std::array<ControlRow, PreviewControlCount> Rows{{
    {btn_route, "btn_route"},
    {btn_pan, "btn_pan"},
    {btn_north, "btn_north"},
    {btn_birdview, "btn_birdview"},
    {btn_center, "btn_center"},
    {btn_zoomin, "btn_zoomin"},
    {btn_zoomwin, "btn_zoomwin"},
    {btn_zoomout, "btn_zoomout"},
    {btn_auto, "btn_auto"},
    {btn_distance, "btn_distance"},
    {btn_to, "btn_to"},
    {btn_from, "btn_from"},
    {btn_largedummy, "btn_largedummy"},
    {btn_menu, "btn_menu"},
    {btn_info, "btn_info"},
    {BI_ImageButton19, "BI_ImageButton19"},
    {btn_distance1, "btn_distance1"},
    {btn_to1, "btn_to1"},
    {btn_from1, "btn_from1"},
    {btn_infobar, "btn_infobar"},
    {btn_menu1, "btn_menu1"},
    {btn_info1, "btn_info1"},
    {btn_schematic, "btn_schematic"},
    {btn_schematic2, "btn_schematic2"},
    {btn_routeinfo, "btn_routeinfo"},
    {btn_nextinfo, "btn_nextinfo"},
    {BI_ImageButton17, "BI_ImageButton17"},
}};

// Lookups index the table by the enumeration, so every row must stand at its control's place.
constexpr bool rowsInEnumerationOrder()
{
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        if (ControlIndex(Rows[i].control) != i)
            return false;
    }
    return true;
}
static_assert(rowsInEnumerationOrder());

// Derived from the table at compile time, so there is no second list to keep in step.
constexpr std::array<PreviewControl, PreviewControlCount> Controls = [] {
    std::array<PreviewControl, PreviewControlCount> controls{};
    std::ranges::transform(Rows, controls.begin(), &ControlRow::control);
    return controls;
}();

} // namespace

const std::array<PreviewControl, PreviewControlCount>& AllPreviewControls()
{
    return Controls;
}

std::string_view ControlName(PreviewControl control)
{
    // Not range-checked: the argument must be one of the enumerators.
    return Rows[ControlIndex(control)].name;
}

std::optional<PreviewControl> ControlByName(std::string_view name)
{
    // Compares whole names with regard to case, so "BTN_PAN" finds nothing.
    const auto found = std::ranges::find(Rows, name, &ControlRow::name);
    if (found == Rows.end())
        return std::nullopt;
    return found->control;
}

} // namespace tarvilo
