// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Inside the INI engine: the code units a text is handled in (char for 8-bit texts, char16_t for
// UTF-16) and the few things the rules need to know about them. Only the engine includes this.

#include <algorithm>
#include <string>
#include <string_view>

namespace tarvilo::ini {

template <class Unit> using View = std::basic_string_view<Unit>;

template <class Unit> using Text = std::basic_string<Unit>;

// The unit as a code point; bytes count as Latin-1.
template <class Unit> constexpr char32_t code(Unit unit)
{
    if constexpr (sizeof(Unit) == 1)
        return static_cast<unsigned char>(unit);
    else
        return unit;
}

constexpr char32_t lowerAscii(char32_t c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// True when the units spell the ASCII name, without regard to ASCII letter case.
template <class Unit> bool sameName(View<Unit> a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](Unit x, char y) {
               return lowerAscii(code(x)) == lowerAscii(code(y));
           });
}

// Space, tab and vertical tab, which the Windows profile functions strip alike.
template <class Unit> constexpr bool isBlank(Unit unit)
{
    return unit == Unit(' ') || unit == Unit('\t') || unit == Unit('\v');
}

// The text without blanks at either end.
template <class Unit> View<Unit> trimmed(View<Unit> text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The narrow form of a name or value; characters outside ASCII cannot match anything the layout
// asks for, so in UTF-16 they become '?'.
template <class Unit> std::string narrow(View<Unit> text)
{
    std::string result(text.size(), '?');
    std::transform(text.begin(), text.end(), result.begin(), [](Unit unit) {
        return code(unit) < (sizeof(Unit) == 1 ? 0x100U : 0x80U) ? static_cast<char>(unit) : '?';
    });
    return result;
}

// An ASCII text in the units of Unit.
template <class Unit> Text<Unit> widen(std::string_view text)
{
    return {text.begin(), text.end()};
}

} // namespace tarvilo::ini
