// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SkinElements.h"
#include "TElementRect.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvilo {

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

// The rows of such a text, in its order. A first line that names the columns ("Element", "Breite",
// "Höhe", "X", "Y" in any order and either case) says which field is which; without one they stand
// in that order. Fields are separated by semicolons where a line has any, else by tabs; blanks
// around a field, a final "\r", one empty field at the end of a line and empty lines do not count,
// and a field in double quotes is taken without them ("" inside for one). Element names match as
// in layout files, regardless of ASCII case; values are taken as ParseRectValue() takes them. A
// header with an unknown, repeated or missing column, an unknown element name, a missing or surplus
// field, a value that is no such number or an element named twice gives the first such line
// instead, and so does a text without any row; a message quotes at most a few dozen bytes of a
// field.
std::variant<std::vector<RectRow>, RectRowsError> ParseRectRows(std::string_view text);

// The text as a value of a rectangle, a whole number from LeastLayoutValue to GreatestLayoutValue
// in decimal digits with an optional sign, also as spreadsheets write whole numbers ("48,0",
// "48.00"); nullopt for anything else.
std::optional<std::int32_t> ParseRectValue(std::string_view text);

// Why text is no value of the column (as "Breite"), as ParseRectRows says it.
std::string RectValueError(std::string_view column, std::string_view text);

} // namespace tarvilo
