// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SkinElements.h"
#include "TElementRect.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvilo {

// The largest magnitude of a value that a table may give: every value of the layout stays
// within ±RectValueLimit, so that its negation is a value too.
inline constexpr std::int32_t RectValueLimit = 2147483647;

// One element with a rectangle, a row of a table of rectangles.
struct RectRow
{
    const TSkinElement* element = nullptr;
    TElementRect rect;

    friend bool operator==(const RectRow&, const RectRow&) = default;
};

// A line of a pasted table that cannot be taken, with why in German.
struct RectRowsError
{
    std::size_t line = 0; // 1-based
    std::string text;

    friend bool operator==(const RectRowsError&, const RectRowsError&) = default;
};

// The rows as a spreadsheet takes them: the header "Element, Breite, Höhe, X, Y", then one line
// per row, the fields separated by tabs, every line ended by "\n".
std::string RectRowsText(std::span<const RectRow> rows);

// The rows of such a text, in its order: with or without the header line, fields separated by
// tabs or semicolons (blanks around a field and a final "\r" do not count, empty lines are
// skipped); an unknown element name, a missing, surplus or non-integer value, a value beyond
// ±RectValueLimit or an element named twice gives the first such line instead, and so does a text
// without any row.
std::variant<std::vector<RectRow>, RectRowsError> ParseRectRows(std::string_view text);

} // namespace tarvilo
