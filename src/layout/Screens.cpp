// SPDX-License-Identifier: GPL-3.0-or-later
#include "Screens.h"

namespace tarvilo {

std::string_view ScreenName(Screen screen)
{
    return screen == Screen::Map ? "Kartenansicht" : "Schemaansicht";
}

Screen ControlScreen(PreviewControl control)
{
    // The enumeration lists the map screen's controls first, up to BI_ImageButton19.
    return ControlIndex(control) <= ControlIndex(PreviewControl::BI_ImageButton19)
               ? Screen::Map
               : Screen::Schematic;
}

std::string ElementScreens(const TSkinElement& element)
{
    std::string screens;
    if (element.MapControl)
        screens = ScreenName(Screen::Map);
    if (element.SchematicControl)
        screens += (screens.empty() ? "" : " und ") + std::string(ScreenName(Screen::Schematic));
    return screens;
}

} // namespace tarvilo
