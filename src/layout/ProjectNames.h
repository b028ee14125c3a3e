// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvilo {

// How many bytes the UTF-8 sequence at the start of text takes (1 to 4); 0 where text is empty or
// does not start with a well-formed sequence (overlong forms, surrogates and code points beyond
// U+10FFFF are not).
std::size_t Utf8SequenceLength(std::string_view text);

// The file name as one line of a UTF-8 text holds it: every byte that is no part of well-formed
// UTF-8, every control character, "%" and the blanks at either end become "%" and two upper-case
// hex digits, so that any name comes back byte for byte.
std::string EscapeProjectName(std::string_view name);

// The name that EscapeProjectName() made; nullopt where a "%" is not followed by two hex digits.
std::optional<std::string> UnescapeProjectName(std::string_view text);

// The name as a project at projectFile stores it: relative to the project's folder where it lies
// below it (without ".." on the way), so that the folder can be moved whole; absolute otherwise.
std::string StoredProjectName(const std::string& name, const std::string& projectFile);

// The absolute name that a name stored in the project at projectFile stands for.
std::string ResolvedProjectName(const std::string& stored, const std::string& projectFile);

} // namespace tarvilo
