// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef TARVILO_INI_ENGINE
#error "The INI engine is for the layout model only: use layout/LayoutFile.h or link tarvilo_ini"
#endif

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvilo {

// Converts a value text to a signed 32-bit integer: leading spaces, then either "$" or "0x"/"0X"
// and 1-8 significant hex digits (taken as a signed bit pattern), or an optional sign and decimal
// digits with a magnitude of at most 2147483647; returns nullopt for anything else.
std::optional<std::int32_t> ParseIniInteger(std::string_view text);

// The value as the layout file stores it: "-" and digits, no leading zeros.
std::string FormatIniInteger(std::int32_t value);

} // namespace tarvilo
