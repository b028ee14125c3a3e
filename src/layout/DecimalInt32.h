// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvilo {

// The whole text as a signed decimal 32-bit integer, with an optional "+" or "-" in front;
// nullopt for anything else, an empty text or a value out of range.
std::optional<std::int32_t> ParseDecimalInt32(std::string_view text);

} // namespace tarvilo
