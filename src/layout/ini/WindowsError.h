// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef TARVILO_INI_ENGINE
#error "The INI engine is for the layout model only: use layout/LayoutFile.h or link tarvilo_ini"
#endif

#include <system_error>

namespace tarvilo {

// The cause that a Windows error code (GetLastError) stands for: the errno value of the same
// meaning in the generic category, so that a failed save names the same cause as on other
// systems; a code without such a value keeps Windows' own message.
std::error_code WindowsError(unsigned long code);

} // namespace tarvilo
