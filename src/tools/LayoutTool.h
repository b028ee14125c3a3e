// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace tarvilo {

// Runs the command-line tool with its arguments (without the program name), printing to out and
// err; returns the exit status: 0 success, 1 a write error, findings of "check" or differences
// of "diff", 2 a usage error.
int RunLayoutTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

} // namespace tarvilo
