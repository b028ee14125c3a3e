// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/IniInteger.h"

#include <charconv>
#include <limits>

namespace tarvilo {
namespace {

// Converts between value texts and signed 32-bit integers. Parsing picks hex or decimal by the
// prefix and gives nullopt unless all remaining characters are digits of that base. Hex digits
// fill the 32 bits directly and so can reach negative numbers without a sign, while decimal digits
// build a magnitude held to this limit before the sign is applied.
constexpr std::uint32_t MaxMagnitude = std::numeric_limits<std::int32_t>::max();

std::optional<std::int32_t> parseHex(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    const auto significant = digits.find_first_not_of('0');
    // Leading zeros do not count towards the eight digits that fit 32 bits; a text of zeros alone
    // passes and gives 0.
    if (significant != std::string_view::npos && digits.size() - significant > 8)
        return std::nullopt;
    std::uint32_t pattern = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), pattern, 16);
    if (error != std::errc{} || end != digits.data() + digits.size())
        return std::nullopt;
    // The top bit becomes the sign: FFFFFFFF gives -1, 80000000 gives -2147483648.
    return static_cast<std::int32_t>(pattern);
}

std::optional<std::int32_t> parseDecimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would accept a sign of its own; the digits must start right here.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        // Checking after each digit keeps the next multiplication far below the 64-bit limit, and
        // the negation below cannot overflow.
        if (magnitude > MaxMagnitude)
            return std::nullopt;
    }
    const auto value = static_cast<std::int32_t>(magnitude);
    return negative ? -value : value;
}

} // namespace

std::optional<std::int32_t> ParseIniInteger(std::string_view text)
{
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return parseHex(text.substr(2));
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);
    if (text.front() == '$')
        return parseHex(text.substr(1));
    return parseDecimal(text);
}

std::string FormatIniInteger(std::int32_t value)
{
    // The longest result, -2147483648, takes 11 characters, so to_chars cannot run out of room.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, result.ptr};
}

} // namespace tarvilo
