// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniOracle.h"

#include <algorithm>

namespace tarvilo::fuzz {
namespace {

// Works out the expected results of reading and updating INI text from one list of lines. The
// constructor decodes the bytes into units and sorts each line into a kind; nothing changes after
// that, and lookups return indices into m_lines. Reading goes from headerLine to keyLine to
// valueText. Updating uses the same lookups to plan replacements and insertions against the
// unchanged lines, joins the resulting units and passes them to encode, which puts back the
// byte-order mark, the encoding and an odd last byte.
constexpr std::size_t MaxValueUnits = 1023;

bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\v';
}

char32_t folded(char32_t c)
{
    // Folds ASCII letters only, so in 8-bit text the units 0xC4 and 0xE4 stay different.
    return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

} // namespace

IniOracle::IniOracle(std::string_view bytes)
{
    // Plain char may be signed, so without the cast a byte such as 0xEF could turn negative and
    // match no mark.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t start = 0;
    // Text without a UTF-16 mark stays at one unit per byte, UTF-8 included: a two-byte character
    // becomes two units.
    if (bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        start = 3;
    } else if (bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) {
        m_encoding = Encoding::Utf16LE;
        start = 2;
    } else if (bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF) {
        m_encoding = Encoding::Utf16BE;
        start = 2;
    }
    m_bom = bytes.substr(0, start);
    if (m_encoding == Encoding::Bytes) {
        for (std::size_t i = start; i < bytes.size(); ++i)
            m_units += byte(i);
    } else {
        std::size_t i = start;
        // Takes whole pairs only. Three bytes after the mark give one unit, and the third byte
        // goes to m_oddTail so that encode can write it back.
        for (; i + 1 < bytes.size(); i += 2) {
            const char32_t first = byte(i);
            const char32_t second = byte(i + 1);
            m_units +=
                m_encoding == Encoding::Utf16LE ? second * 256 + first : first * 256 + second;
        }
        m_oddTail = bytes.substr(i);
    }

    std::size_t pos = 0;
    while (pos < m_units.size()) {
        Line line;
        line.begin = pos;
        line.end = pos;
        while (line.end < m_units.size() && m_units[line.end] != U'\n' &&
               m_units[line.end] != U'\r')
            ++line.end;
        line.next = line.end;
        // CR LF has to be tested before a single break, or its LF would count as a further empty
        // line. For "a\r\nb" the first line gets end 1 and next 3. At the end of the text the view
        // is just shorter, so the test fails without reading past it.
        if (text(line.end, line.end + 2) == U"\r\n")
            line.next += 2;
        else if (line.end < m_units.size())
            line.next += 1;

        auto trim = [&](std::size_t from, std::size_t to) {
            while (from < to && isBlank(m_units[from]))
                ++from;
            while (to > from && isBlank(m_units[to - 1]))
                --to;
            line.nameBegin = from;
            line.nameEnd = to;
        };
        std::size_t first = line.begin;
        while (first < line.end && isBlank(m_units[first]))
            ++first;
        if (first == line.end) {
            line.kind = Kind::Empty;
        } else if (m_units[first] == U'[') {
            line.kind = Kind::Header;
            // A header without "]" takes the rest of the line as its name, and anything after the
            // first "]" is ignored.
            std::size_t close = first + 1;
            while (close < line.end && m_units[close] != U']')
                ++close;
            trim(first + 1, close);
        } else if (m_units[first] == U';') {
            line.kind = Kind::Comment;
        } else {
            // The first "=" divides name and value, so "a=b=c" is key "a" with value "b=c". A line
            // without one keeps Kind::Other.
            std::size_t equals = first;
            while (equals < line.end && m_units[equals] != U'=')
                ++equals;
            if (equals < line.end) {
                line.kind = Kind::Key;
                trim(first, equals);
                line.valueStart = equals + 1;
                while (line.valueStart < line.end && isBlank(m_units[line.valueStart]))
                    ++line.valueStart;
            }
        }
        m_lines.push_back(line);
        // Each line holds at least one unit, text or break, so the loop moves on every time. A
        // break at the very end of the text starts no further line.
        pos = line.next;
    }
}

std::u32string IniOracle::widened(std::string_view ascii)
{
    std::u32string units;
    for (const char c : ascii)
        units += static_cast<char32_t>(static_cast<unsigned char>(c));
    return units;
}

bool IniOracle::sameName(std::u32string_view units, std::string_view name)
{
    if (units.size() != name.size())
        return false;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (folded(units[i]) != folded(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

bool IniOracle::sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return folded(static_cast<unsigned char>(x)) ==
                      folded(static_cast<unsigned char>(y));
           });
}

std::u32string_view IniOracle::text(std::size_t from, std::size_t to) const
{
    return std::u32string_view(m_units).substr(from, to - from);
}

std::string IniOracle::narrow(std::u32string_view units) const
{
    // In 8-bit text every unit fits a char. In UTF-16 text anything from 0x80 up becomes '?', so a
    // surrogate pair gives two.
    const char32_t limit = m_encoding == Encoding::Bytes ? 0x100 : 0x80;
    std::string result;
    for (const char32_t unit : units)
        result += unit < limit ? static_cast<char>(unit) : '?';
    return result;
}

std::string IniOracle::valueText(const Line& line) const
{
    std::size_t from = line.valueStart;
    std::size_t to = line.end;
    while (to > from && isBlank(m_units[to - 1]))
        --to;
    // Needs two units so that a lone quote is not taken as both ends. Only one matching pair goes,
    // and blanks inside it stay.
    if (to - from >= 2 && m_units[from] == m_units[to - 1] &&
        (m_units[from] == U'"' || m_units[from] == U'\'')) {
        ++from;
        --to;
    }
    // The limit applies after the quotes are gone: 1023 units between quotes come back whole.
    if (to - from > MaxValueUnits)
        to = from + MaxValueUnits;
    return narrow(text(from, to));
}

std::optional<std::size_t> IniOracle::headerLine(std::string_view section) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto& line = m_lines[i];
        if (line.kind == Kind::Header && sameName(text(line.nameBegin, line.nameEnd), section))
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> IniOracle::keyLine(std::string_view section, std::string_view key) const
{
    const auto start = headerLine(section);
    if (!start)
        return std::nullopt;
    // Stops at the next header of any name, so keys in a later section of the same name are not
    // found, nor are keys above the first header.
    for (std::size_t i = *start + 1; i < m_lines.size() && m_lines[i].kind != Kind::Header; ++i) {
        const auto& line = m_lines[i];
        if (line.kind == Kind::Key && sameName(text(line.nameBegin, line.nameEnd), key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniOracle::value(std::string_view section, std::string_view key) const
{
    const auto line = keyLine(section, key);
    if (!line)
        return std::nullopt;
    return valueText(m_lines[*line]);
}

std::vector<IniOracle::Entry> IniOracle::entries() const
{
    std::vector<Entry> result;
    std::string section;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto& line = m_lines[i];
        const auto name = narrow(text(line.nameBegin, line.nameEnd));
        if (line.kind == Kind::Header) {
            section = name;
            // Line numbers count from 1, while the indices from headerLine and keyLine count from
            // 0. Keys above the first header are reported with an empty section.
            result.push_back({true, i + 1, name, {}, {}});
        } else if (line.kind == Kind::Key) {
            result.push_back({false, i + 1, name, valueText(line), section});
        }
    }
    return result;
}

std::u32string IniOracle::lineBreak() const
{
    // A last line without a break has next equal to end and is passed over.
    for (const auto& line : m_lines) {
        if (line.next > line.end)
            return std::u32string(text(line.end, line.next));
    }
    return U"\r\n";
}

std::string IniOracle::encode(std::u32string_view units) const
{
    std::string bytes = m_bom;
    for (const char32_t unit : units) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        if (m_encoding == Encoding::Bytes) {
            bytes += low;
        } else if (m_encoding == Encoding::Utf16LE) {
            bytes += low;
            bytes += high;
        } else {
            bytes += high;
            bytes += low;
        }
    }
    return bytes + m_oddTail;
}

std::vector<OracleAssignment> IniOracle::collapsed(const std::vector<OracleAssignment>& assignments)
{
    std::vector<OracleAssignment> slots;
    for (const auto& assignment : assignments) {
        // Setting A=1, b=2, a=3 in one section leaves A=3, b=2.
        auto same = std::find_if(slots.begin(), slots.end(), [&](const OracleAssignment& slot) {
            return sameName(slot.section, assignment.section) && sameName(slot.key, assignment.key);
        });
        if (same == slots.end())
            slots.push_back(assignment);
        else
            same->value = assignment.value;
    }
    return slots;
}

std::string IniOracle::updated(const std::vector<OracleAssignment>& assignments) const
{
    // Keys of one section (by any spelling) are added together, in the order they were first set.
    struct Wanted
    {
        std::string section;
        std::vector<OracleAssignment> keys;
    };
    std::vector<Wanted> wanted;
    for (const auto& slot : collapsed(assignments)) {
        auto section = std::find_if(wanted.begin(), wanted.end(), [&](const Wanted& w) {
            return sameName(w.section, slot.section);
        });
        if (section == wanted.end())
            section = wanted.insert(wanted.end(), Wanted{slot.section, {}});
        section->keys.push_back(slot);
    }

    const auto lineEnd = lineBreak();
    // Both lists are indexed by original line, so no planned change shifts the place of another.
    std::vector<std::optional<std::string>> replacement(m_lines.size());
    std::vector<std::u32string> insertAfter(m_lines.size());
    std::u32string appended;
    for (const auto& w : wanted) {
        std::u32string added;
        for (const auto& k : w.keys) {
            // A key that exists has only its value replaced; a missing one becomes a new line,
            // gathered in the order of the keys.
            if (const auto line = keyLine(w.section, k.key))
                replacement[*line] = k.value;
            else
                added += widened(k.key) + U"=" + widened(k.value) + lineEnd;
        }
        const auto start = headerLine(w.section);
        if (!start) {
            appended += U"[" + widened(w.section) + U"]" + lineEnd + added;
            continue;
        }
        // New keys go after the last line of the section that is not empty, or after the header
        // itself. With "[a]", "x=1", an empty line and "[b]", a new key of a lands below "x=1" and
        // the empty line still separates the sections.
        std::size_t last = *start;
        for (std::size_t i = *start + 1; i < m_lines.size() && m_lines[i].kind != Kind::Header;
             ++i) {
            if (m_lines[i].kind != Kind::Empty)
                last = i;
        }
        insertAfter[last] += added;
    }

    std::u32string out;
    // Ends the last line before added lines, unless it ended already.
    auto endLastLine = [&] {
        if (!out.empty() && out.back() != U'\n' && out.back() != U'\r')
            out += lineEnd;
    };
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto& line = m_lines[i];
        // Added lines that end with a lone CR before a line that starts with its LF would
        // swallow that line: the last of them ends with CR LF then.
        if (i > 0 && !insertAfter[i - 1].empty() && lineEnd == U"\r" &&
            m_units[line.begin] == U'\n')
            out += U'\n';
        if (replacement[i]) {
            // Keeps the name's spelling, the blanks around "=" and the line's own break. Old
            // quotes and trailing blanks go with the old value.
            out += text(line.begin, line.valueStart);
            out += widened(*replacement[i]);
            out += text(line.end, line.next);
        } else {
            out += text(line.begin, line.next);
        }
        if (!insertAfter[i].empty()) {
            endLastLine();
            out += insertAfter[i];
        }
    }
    // Missing sections follow all original lines, in the order they were first set. An odd last
    // byte still comes after them, because encode adds it last.
    if (!appended.empty()) {
        endLastLine();
        out += appended;
    }
    return encode(out);
}

} // namespace tarvilo::fuzz
