// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvilo::fuzz {

// One key to set, with the value text to write.
struct OracleAssignment
{
    std::string section;
    std::string key;
    std::string value;
};

// A second, deliberately simple reading of the INI rules, written apart from the library so that
// the fuzz target can compare the two: the text is decoded into one code point per unit, split
// into lines once, and every question is answered by walking those lines.
class IniOracle
{
public:
    enum class Kind { Empty, Header, Comment, Key, Other };

    struct Line
    {
        std::size_t begin = 0; // first unit
        std::size_t end = 0;   // end of the text, before CR LF, LF or CR
        std::size_t next = 0;  // first unit of the next line
        Kind kind = Kind::Other;
        std::size_t nameBegin = 0; // header or key name, blanks trimmed
        std::size_t nameEnd = 0;
        std::size_t valueStart = 0; // a key's value: after "=" and the blanks that follow
    };

    // What a scan of the text reports for one header or key line.
    struct Entry
    {
        bool header = false;
        std::size_t number = 0;
        std::string name;
        std::string value;
        std::string section;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // Decodes the bytes (byte-order mark, UTF-16 or 8-bit) and splits them into lines.
    explicit IniOracle(std::string_view bytes);

    // The byte-order mark the text starts with, or "".
    std::string_view bom() const { return m_bom; }

    // The lines of the text after the byte-order mark.
    const std::vector<Line>& lines() const { return m_lines; }

    // The units of the text after the byte-order mark, one code unit each.
    const std::u32string& units() const { return m_units; }

    // The value text of the first key of that name in the first section of that name, or nullopt.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // The header and key lines with what a reader reports for them, in file order.
    std::vector<Entry> entries() const;

    // The index of the first header line of that section, or nullopt.
    std::optional<std::size_t> headerLine(std::string_view section) const;

    // The index of the key line that an update of section/key replaces, or nullopt when the
    // update adds a line.
    std::optional<std::size_t> keyLine(std::string_view section, std::string_view key) const;

    // One assignment per key (by any spelling): the spelling and place of its first
    // assignment, the value of its last.
    static std::vector<OracleAssignment>
    collapsed(const std::vector<OracleAssignment>& assignments);

    // The bytes that setting the keys one after the other must give.
    std::string updated(const std::vector<OracleAssignment>& assignments) const;

    // The units encoded like the original text, with its byte-order mark and any odd last byte.
    std::string encode(std::u32string_view units) const;

    // The line break that added lines use: the text's first, else CR LF.
    std::u32string lineBreak() const;

    // True when the units equal the ASCII name, ignoring the case of ASCII letters.
    static bool sameName(std::u32string_view units, std::string_view name);

    // True when the two ASCII names are equal, ignoring the case of letters.
    static bool sameName(std::string_view a, std::string_view b);

    // The units of an ASCII text.
    static std::u32string widened(std::string_view ascii);

    // The units as the reader reports them: units it cannot show as 8-bit text become '?'.
    std::string narrow(std::u32string_view units) const;

    // The value text that a reader gives for a key line.
    std::string valueText(const Line& line) const;

private:
    std::u32string_view text(std::size_t from, std::size_t to) const;

    enum class Encoding { Bytes, Utf16LE, Utf16BE };
    Encoding m_encoding = Encoding::Bytes;
    std::string m_bom;
    std::string m_oddTail;
    std::u32string m_units;
    std::vector<Line> m_lines;
};

} // namespace tarvilo::fuzz
