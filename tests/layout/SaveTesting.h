// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A hand-made file that a failed save must leave as it is.
inline const std::string Original = "; hand-made\r\n[route]\r\nx=1\r\n";

// The message of a failed save of the file at absolutePath.
std::string expectedMessage(const std::string& absolutePath);

// Saves the default layout and returns the error message, or "" when the save succeeded.
std::string saveError(const std::string& file);

// The names in the folder, sorted.
std::vector<std::string> folderEntries(const std::filesystem::path& folder);
