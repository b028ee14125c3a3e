// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SkinElements.h"
#include "TElementRect.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvilo {

// The screen diagonals, in inches, of handhelds with a 240 × 320 screen.
inline constexpr std::array<double, 4> DeviceDiagonals{2.8, 3.5, 3.7, 4.3};

// The diagonals that a layout can sensibly be measured at, in inches.
inline constexpr double MinDiagonal = 1.0;
inline constexpr double MaxDiagonal = 20.0;

// The smallest width and height of a touch target that the major touch-platform guidelines
// accept, in millimetres.
inline constexpr double MinTouchMillimetres = 7.0;

// How long a screen pixel is on a device of that diagonal: the 240 × 320 screen's diagonal is
// 400 pixels, so diagonal × 25.4 / 400 mm.
double MillimetresPerPixel(double diagonal);

// The value rounded to one decimal, with a German decimal comma: "5,9", "-0,5".
std::string OneDecimalText(double value);

// A diagonal as the user writes it, "3.5" or "3,5", within MinDiagonal … MaxDiagonal; nullopt
// for anything else.
std::optional<double> ParseDiagonal(std::string_view text);

// The rectangle's width and height on a device of that diagonal: "10,7 × 7,8 mm".
std::string MillimetreSize(const TElementRect& rect, double diagonal);

// The finding about an element with area whose width or height, in millimetres rounded as
// OneDecimalText shows them, lies below MinTouchMillimetres on a device of that diagonal:
// "[zoomin] Tippfläche 5,9 × 4,6 mm, unter 7 mm."; nullopt for any other.
std::optional<std::string> TouchFinding(const TSkinElement& element, const TElementRect& rect,
                                        double diagonal);

} // namespace tarvilo
