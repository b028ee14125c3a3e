// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ControlRects.h"
#include "SkinElements.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tarvilo {

// What a rule on the elements' rectangles finds, in German: about one element, or about two that
// overlap.
struct RectFinding
{
    const TSkinElement* element = nullptr;
    const TSkinElement* other = nullptr; // the element it overlaps; nullptr for the other rules
    std::string text;

    friend bool operator==(const RectFinding&, const RectFinding&) = default;
};

// The findings about the elements' current rectangles, each once: per element in catalogue order
// the first of "no area", "wholly off the 240 × 320 screen" and "further beyond the screen than its
// default", and where a device diagonal is given (in inches) its TouchFinding, then every two
// elements of one screen whose visible parts overlap while their defaults do not.
std::vector<RectFinding> CheckElementRects(const ControlRects& controls,
                                           std::optional<double> diagonal = std::nullopt);

// The texts of CheckElementRects by catalogue row: every finding that concerns the element, an
// overlap at both of its elements.
std::array<std::vector<std::string>, SkinElementCount>
FindingsByElement(const ControlRects& controls, std::optional<double> diagonal = std::nullopt);

} // namespace tarvilo
