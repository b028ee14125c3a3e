// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PreviewControl.h"
#include "SkinElements.h"

#include <string>
#include <string_view>

namespace tarvilo {

// The two screens of the navigation program that the previews show.
enum class Screen { Map, Schematic };

// The size of either screen of the device, in its pixels.
inline constexpr int ScreenWidth = 240;
inline constexpr int ScreenHeight = 320;

// The screen's diagonal in its pixels: 400.
inline constexpr int ScreenDiagonal = [] {
    int diagonal = 0;
    while ((diagonal + 1) * (diagonal + 1) <=
           ScreenWidth * ScreenWidth + ScreenHeight * ScreenHeight)
        ++diagonal;
    return diagonal;
}();
static_assert(ScreenDiagonal * ScreenDiagonal ==
                  ScreenWidth * ScreenWidth + ScreenHeight * ScreenHeight,
              "the screen's diagonal is a whole number of pixels");

// The screen's one name, used wherever the program names it: "Kartenansicht" or "Schemaansicht".
std::string_view ScreenName(Screen screen);

// The screen on which the control stands.
Screen ControlScreen(PreviewControl control);

// The screens on which the element has a control, in words: "Kartenansicht", "Schemaansicht" or
// "Kartenansicht und Schemaansicht".
std::string ElementScreens(const TSkinElement& element);

} // namespace tarvilo
