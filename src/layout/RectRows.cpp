// SPDX-License-Identifier: GPL-3.0-or-later
#include "RectRows.h"

#include "DecimalInt32.h"
#include "SaturatedInt32.h"

#include <algorithm>
#include <array>

namespace tarvilo {
namespace {

// "Element", then the rectangle's fields.
constexpr std::array<std::string_view, 5> Header = [] {
    std::array<std::string_view, 5> header{"Element"};
    std::ranges::copy(RectFieldNames, header.begin() + 1);
    return header;
}();

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A line's fields: split at semicolons where it has any, else at tabs.
std::vector<std::string_view> fields(std::string_view line)
{
    const char separator = line.find(';') != std::string_view::npos ? ';' : '\t';
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t end = line.find(separator);
        parts.push_back(trimmed(line.substr(0, end)));
        if (end == std::string_view::npos)
            return parts;
        line.remove_prefix(end + 1);
    }
}

bool isHeader(const std::vector<std::string_view>& parts)
{
    return std::ranges::equal(parts, Header);
}

// "Element, Breite, Höhe, X und Y".
std::string headerInWords()
{
    std::string words(Header.front());
    for (std::size_t i = 1; i < Header.size(); ++i)
        words.append(i + 1 < Header.size() ? ", " : " und ").append(Header[i]);
    return words;
}

std::string quoted(std::string_view text)
{
    return "„" + std::string(text) + "“";
}

std::variant<RectRow, std::string> row(const std::vector<std::string_view>& parts)
{
    const TSkinElement* element = FindBySection(parts[0]);
    if (!element)
        return quoted(parts[0]) + " ist kein Element";
    if (parts.size() != Header.size())
        return "erwartet " + headerInWords() + ", gefunden " + std::to_string(parts.size()) +
               " Felder";
    std::array<std::int32_t, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto value = ParseDecimalInt32(parts[i + 1]);
        if (!value || !IsLayoutValue(*value))
            return std::string(Header[i + 1]) + " " + quoted(parts[i + 1]) +
                   " ist keine ganze Zahl von " + std::to_string(LeastLayoutValue) + " bis " +
                   std::to_string(GreatestLayoutValue);
        values[i] = *value;
    }
    return RectRow{element, {values[0], values[1], values[2], values[3]}};
}

} // namespace

std::string RectRowsText(std::span<const RectRow> rows)
{
    std::string text;
    for (const std::string_view field : Header)
        text += std::string(field) + (field == Header.back() ? "\n" : "\t");
    for (const RectRow& r : rows)
        text += std::string(r.element->Section) + '\t' + std::to_string(r.rect.Width) + '\t' +
                std::to_string(r.rect.Height) + '\t' + std::to_string(r.rect.Left) + '\t' +
                std::to_string(r.rect.Top) + '\n';
    return text;
}

std::variant<std::vector<RectRow>, RectRowsError> ParseRectRows(std::string_view text)
{
    std::vector<RectRow> rows;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty())
            continue;
        const auto parts = fields(line);
        if (rows.empty() && isHeader(parts))
            continue;
        auto taken = row(parts);
        if (auto* error = std::get_if<std::string>(&taken))
            return RectRowsError{number, std::move(*error)};
        const RectRow& r = std::get<RectRow>(taken);
        if (std::ranges::find(rows, r.element, &RectRow::element) != rows.end())
            return RectRowsError{number, quoted(r.element->Section) + " steht ein weiteres Mal da"};
        rows.push_back(r);
    }
    if (rows.empty())
        return RectRowsError{std::max<std::size_t>(number, 1), "keine Zeile mit einem Element"};
    return rows;
}

} // namespace tarvilo
