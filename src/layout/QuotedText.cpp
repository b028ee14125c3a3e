// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/QuotedText.h"

#include <algorithm>

namespace tarvilo {
namespace {

// Cuts at the first control character or after 40 bytes, whichever comes first.
constexpr std::size_t QuotedBytes = 40;

} // namespace

std::string QuotedText(std::string_view text)
{
    const auto control = std::ranges::find_if(
        text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    std::size_t end = std::min(static_cast<std::size_t>(control - text.begin()), QuotedBytes);
    if (end == text.size())
        return "„" + std::string(text) + "“";
    // end is below text.size() here, so text[end] exists; a byte 10xxxxxx there continues a
    // character, and the cut moves back to its first byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return "„" + std::string(text.substr(0, end)) + "…“";
}

} // namespace tarvilo
