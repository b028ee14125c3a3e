// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef TARVILO_INI_ENGINE
#error "The INI engine is for the layout model only: use layout/LayoutFile.h or link tarvilo_ini"
#endif

#include <string>
#include <string_view>

namespace tarvilo {

// The UTF-8 text in UTF-16, as Windows' ...W functions take names; empty for text that is not
// UTF-8.
std::wstring Utf16FromUtf8(std::string_view text);

// The UTF-16 text in UTF-8, with unpaired surrogates as U+FFFD.
std::string Utf8FromUtf16(std::wstring_view text);

} // namespace tarvilo
