// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <system_error>

namespace tarvilo {

// Why a file could not be written, in a few German words for the user ("" when the cause is not
// known).
std::string WriteErrorCause(std::error_code cause);

// Why a file could not be read, in the same words where reading and writing fail alike.
std::string ReadErrorCause(std::error_code cause);

} // namespace tarvilo
