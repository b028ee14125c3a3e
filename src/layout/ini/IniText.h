// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/ini/ByteStream.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvilo {

// The INI rules of this file, in short: section and key names match regardless of ASCII case;
// blanks (space, tab, vertical tab) around names, "=" and values are ignored; one pair of outer
// quotes is removed from a value; the first occurrence of a section, and of a key inside it,
// counts. Texts with a UTF-16 byte-order mark are handled in UTF-16, a UTF-8 mark is kept. Lines
// end with CR LF, LF or a lone CR. Texts are read in one pass and in pieces, so that their size
// costs time but no memory.

inline constexpr std::size_t MaxIniValueLength = 1023;

struct IniKey
{
    std::string_view section;
    std::string_view key;
};

struct IniAssignment
{
    std::string_view section;
    std::string_view key;
    std::string value;
};

// The value texts of the keys, in the order asked; nullopt where the section or key is missing.
std::vector<std::optional<std::string>> ReadIniValues(std::string_view text,
                                                      std::span<const IniKey> keys);

// ReadIniValues on the text of source, which is read only as far as the asked sections go.
std::vector<std::optional<std::string>> ReadIniValues(ByteSource& source,
                                                      std::span<const IniKey> keys);

// The text after setting each key in order, as if every assignment were written on its own:
// an existing key keeps its line up to the blanks after "=", a missing key is added after the
// last non-empty line of its section, a missing section at the end; every other byte stays, and
// added lines end like the text's first line (CR LF where no line has ended).
std::string UpdateIniText(std::string_view text, std::span<const IniAssignment> assignments);

// UpdateIniText from source to sink in one pass; errors of either pass through.
void UpdateIni(ByteSource& source, ByteSink& sink, std::span<const IniAssignment> assignments);

struct IniLine
{
    enum class Kind { Section, Key };
    Kind kind;
    std::size_t number;  // 1-based line number
    std::string name;    // section or key name, trimmed; non-ASCII characters as '?'
    std::string value;   // a key's value text as ReadIniValues gives it
    std::string section; // for a key: the name of the section it stands in ("" before any)
};

// Calls visit for every section header and key line, in file order.
void ScanIni(std::string_view text, const std::function<void(const IniLine&)>& visit);

// ScanIni on the text of source, read in pieces.
void ScanIni(ByteSource& source, const std::function<void(const IniLine&)>& visit);

// True when the names are equal without regard to ASCII letter case.
bool SameIniName(std::string_view a, std::string_view b);

} // namespace tarvilo
