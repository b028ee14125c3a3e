// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef TARVILO_INI_ENGINE
#error "The INI engine is for the layout model only: use layout/LayoutFile.h or link tarvilo_ini"
#endif

#include <string>
#include <string_view>

namespace tarvilo {

// A name for the temporary file of a save: ".tarvilo-" and eight random letters or digits, of
// fixed length, so that a file name of any allowed length leaves room for it.
std::string RandomTemporaryName();

// Whether name is of the form that RandomTemporaryName gives.
bool IsTemporaryName(std::string_view name);

} // namespace tarvilo
