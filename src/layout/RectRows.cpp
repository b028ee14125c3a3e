// SPDX-License-Identifier: GPL-3.0-or-later
#include "RectRows.h"

#include "DecimalInt32.h"
#include "QuotedText.h"
#include "SaturatedInt32.h"
#include "layout/ini/IniText.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tarvilo {
namespace {

// "Element", then the rectangle's fields.
constexpr std::array<std::string_view, 5> Header = [] {
    // The four field names must follow the order Width, Height, Left, Top, because RectRowsText()
    // writes and row() reads the values in that order.
    std::array<std::string_view, 5> header{"Element"};
    std::ranges::copy(RectFieldNames, header.begin() + 1);
    return header;
}();

bool blank(char c)
{
    // Counting "\r" as a blank lets lines that end in "\r\n" lose it when they are trimmed.
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A field as a spreadsheet's CSV export writes it: in double quotes with "" for one, or bare.
std::string unQuotedText(std::string_view field)
{
    // A lone double quote is both first and last character, so the length is checked too; such a
    // field stays as it is.
    if (field.size() < 2 || field.front() != '"' || field.back() != '"')
        return std::string(field);
    std::string text;
    // Runs between the outer quotes and skips the second of two quotes: "a""b" with its outer
    // quotes becomes a"b.
    for (std::size_t i = 1; i + 1 < field.size(); ++i) {
        text += field[i];
        if (field[i] == '"' && field[i + 1] == '"')
            ++i;
    }
    return text;
}

// A line's fields: split at semicolons where it has any outside double quotes, else at tabs;
// one empty field at the end is the separator a spreadsheet leaves after the last column.
std::vector<std::string> fields(std::string_view line)
{
    const auto splitAt = [line](char separator) {
        std::vector<std::string_view> parts;
        bool quoted = false;
        std::size_t start = 0;
        // i goes one past the last character so that the end of the line closes the last field
        // like a separator does.
        for (std::size_t i = 0; i <= line.size(); ++i) {
            if (i == line.size() || (line[i] == separator && !quoted)) {
                parts.push_back(line.substr(start, i - start));
                start = i + 1;
            } else if (line[i] == '"') {
                // Within quotes a doubled quote is skipped as a pair and a single one ends the
                // quoting. Outside, a quote opens only where nothing but blanks precede it in its
                // field; one further on, as in 5", is plain text and does not hide the separators
                // after it.
                if (quoted && i + 1 < line.size() && line[i + 1] == '"')
                    ++i;
                else if (quoted)
                    quoted = false;
                else
                    quoted = trimmed(line.substr(start, i - start)).empty();
            }
        }
        return parts;
    };
    // A single part means that no semicolon stood outside quotes.
    std::vector<std::string_view> parts = splitAt(';');
    if (parts.size() == 1)
        parts = splitAt('\t');
    // ParseRectRows() has trimmed the line, trailing tabs included, so this concerns a final
    // semicolon. Only one empty field goes: after "route;48;35;0;0;;" six fields remain, and row()
    // refuses them.
    if (parts.size() > 1 && trimmed(parts.back()).empty())
        parts.pop_back();
    std::vector<std::string> texts;
    // Blanks are trimmed before the quotes are taken off, so those inside the quotes are kept.
    for (const std::string_view part : parts)
        texts.push_back(unQuotedText(trimmed(part)));
    return texts;
}

// "Element, Breite, Höhe, X und Y".
std::string headerInWords()
{
    std::string words(Header.front());
    for (std::size_t i = 1; i < Header.size(); ++i)
        words.append(i + 1 < Header.size() ? ", " : " und ").append(Header[i]);
    return words;
}

// Which column of Header each field of a line is, where the line is a header: one of its fields
// is "Element".
using Columns = std::array<std::size_t, Header.size()>;
// Has three outcomes: nullopt where the line is no header, the columns where it is a valid one,
// and a message where it is a header with a mistake.
std::optional<std::variant<Columns, std::string>> header(const std::vector<std::string>& parts)
{
    const auto is = [](std::string_view a, std::string_view b) { return SameIniName(a, b); };
    if (std::ranges::none_of(parts, [&is](const std::string& p) { return is(p, Header[0]); }))
        return std::nullopt;
    Columns columns;
    // parts.size() is no field's index and so marks a column not yet seen. The header
    // "X;Element;Breite;Höhe;Y" ends up as {1, 2, 3, 0, 4}.
    columns.fill(parts.size());
    for (std::size_t field = 0; field < parts.size(); ++field) {
        const auto known = std::ranges::find_if(
            Header, [&](std::string_view name) { return is(parts[field], name); });
        if (known == Header.end())
            return "unbekannte Spalte " + QuotedText(parts[field]) + " (bekannt sind " +
                   headerInWords() + ")";
        std::size_t& column = columns[std::size_t(known - Header.begin())];
        if (column != parts.size())
            return "die Spalte " + QuotedText(*known) + " steht zweimal da";
        column = field;
    }
    // With unknown and repeated names ruled out above, passing this check means that the header
    // has exactly the five columns.
    for (std::size_t i = 0; i < Header.size(); ++i)
        if (columns[i] == parts.size())
            return "die Spalte " + QuotedText(Header[i]) + " fehlt";
    return columns;
}

constexpr Columns InOrder{0, 1, 2, 3, 4};

std::variant<RectRow, std::string> row(const std::vector<std::string>& parts,
                                       const Columns& columns)
{
    // Must come before any access through columns, whose indices run from 0 to 4 and would
    // otherwise reach past the end of a short line.
    if (parts.size() != Header.size())
        return "erwartet " + headerInWords() + ", gefunden " + std::to_string(parts.size()) +
               " Felder";
    const std::string& name = parts[columns[0]];
    const TSkinElement* element = FindBySectionName(name);
    if (!element)
        return QuotedText(name) + " ist kein Element";
    std::array<std::int32_t, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // columns[0] is the element's name, so the value i belongs to column i + 1.
        const std::string& text = parts[columns[i + 1]];
        const auto value = ParseRectValue(text);
        if (!value)
            return RectValueError(Header[i + 1], text);
        values[i] = *value;
    }
    return RectRow{element, {values[0], values[1], values[2], values[3]}};
}

} // namespace

std::optional<std::int32_t> ParseRectValue(std::string_view text)
{
    // A whole number as a spreadsheet writes it with one or two decimals: "48,0", "48.00".
    if (const std::size_t mark = text.find_first_of(",."); mark != std::string_view::npos) {
        const std::string_view decimals = text.substr(mark + 1);
        // Only one or two zeros may follow the mark: "48,5" is no whole number, and "48.000",
        // which is 48000 in German notation, is refused rather than read as 48.
        if (decimals.empty() || decimals.size() > 2 ||
            decimals.find_first_not_of('0') != std::string_view::npos)
            return std::nullopt;
        text = text.substr(0, mark);
    }
    const auto value = ParseDecimalInt32(text);
    // The range check rules out -2147483648, which fits into 32 bits but is below
    // LeastLayoutValue.
    return value && IsLayoutValue(*value) ? value : std::nullopt;
}

std::string RectValueError(std::string_view column, std::string_view text)
{
    return std::string(column) + " " + QuotedText(text) + " ist keine ganze Zahl von " +
           std::to_string(LeastLayoutValue) + " bis " + std::to_string(GreatestLayoutValue);
}

std::string RectRowsText(std::span<const RectRow> rows)
{
    std::string text;
    for (const std::string_view field : Header)
        text += std::string(field) + (field == Header.back() ? "\n" : "\t");
    // Each row's element must not be null, although a default-constructed RectRow has none.
    for (const RectRow& r : rows)
        text += std::string(r.element->Section) + '\t' + std::to_string(r.rect.Width) + '\t' +
                std::to_string(r.rect.Height) + '\t' + std::to_string(r.rect.Left) + '\t' +
                std::to_string(r.rect.Top) + '\n';
    return text;
}

std::variant<std::vector<RectRow>, RectRowsError> ParseRectRows(std::string_view text)
{
    std::vector<RectRow> rows;
    std::optional<Columns> columns;
    // Counts empty lines as well, so that an error names the line as the user sees it in the
    // pasted text.
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty())
            continue;
        const std::vector<std::string> parts = fields(line);
        // Only the first line that is not empty can be a header. If it is none, the default order
        // applies and the same line goes on to row(); a header repeated further down is refused as
        // a row.
        if (!columns) {
            if (auto named = header(parts)) {
                if (auto* error = std::get_if<std::string>(&*named))
                    return RectRowsError{number, std::move(*error)};
                columns = std::get<Columns>(*named);
                continue;
            }
            columns = InOrder;
        }
        auto taken = row(parts, *columns);
        if (auto* error = std::get_if<std::string>(&taken))
            return RectRowsError{number, std::move(*error)};
        const RectRow& r = std::get<RectRow>(taken);
        // Comparing pointers suffices, since names that differ only in case lead to the same
        // catalogue row: "route" and "ROUTE" count as a repeat.
        if (std::ranges::find(rows, r.element, &RectRow::element) != rows.end())
            return RectRowsError{number,
                                 QuotedText(r.element->Section) + " steht ein weiteres Mal da"};
        rows.push_back(r);
    }
    // An empty text leaves number at 0, but lines count from 1.
    if (rows.empty())
        return RectRowsError{std::max<std::size_t>(number, 1), "keine Zeile mit einem Element"};
    return rows;
}

} // namespace tarvilo
