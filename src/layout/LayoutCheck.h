// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvilo {

// Something a skin designer should know about a layout file, in German.
struct LayoutFinding
{
    std::size_t line = 0; // 1-based, 0 where no single line is concerned
    std::string text;

    friend bool operator==(const LayoutFinding&, const LayoutFinding&) = default;
};

// The findings for the text of a layout file, in line order (findings without a line last):
// values that do not convert, missing sections and keys, repeated sections and keys, and those of
// CheckElementRects for the rectangles that reading the file gives, each at the first header of
// the elements concerned; with a device diagonal (inches), its touch findings too.
std::vector<LayoutFinding> CheckLayoutText(std::string_view text,
                                           std::optional<double> diagonal = std::nullopt);

// CheckLayoutText on the named file, read in pieces; a file that cannot be read, or breaks off
// while it is read, gives one finding without a line instead.
std::vector<LayoutFinding> CheckLayoutFile(const std::string& fileName,
                                           std::optional<double> diagonal = std::nullopt);

} // namespace tarvilo
