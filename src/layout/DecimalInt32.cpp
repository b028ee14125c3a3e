// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecimalInt32.h"

#include <charconv>

namespace tarvilo {

std::optional<std::int32_t> ParseDecimalInt32(std::string_view text)
{
    // from_chars takes a minus but no plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace tarvilo
