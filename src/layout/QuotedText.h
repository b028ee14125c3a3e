// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tarvilo {

// The text in German quotes („…“) as a message shows what the user gave: cut with "…" before its
// first control character (a line break) and after a few dozen bytes, never within a UTF-8
// character, so that a value of megabytes or of several lines keeps the message one short line.
std::string QuotedText(std::string_view text);

} // namespace tarvilo
