// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Project.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvilo {

// The format version this program writes and the newest it reads.
inline constexpr int ProjectFormatVersion = 1;

// The largest project file that is read, in bytes.
inline constexpr std::size_t MaxProjectFileSize = 1024 * 1024;

// The longest file name a project holds, in bytes, made absolute.
inline constexpr std::size_t MaxProjectNameLength = 4096;

// The file name extension of projects, without its dot.
inline constexpr std::string_view ProjectExtension = "tarvilo";

// What reading a project found: the project, or nothing and why not, in a few German words.
struct ProjectRead
{
    std::optional<Project> project;
    std::string cause;
};

// The text of the project as the file at projectFile holds it: UTF-8 lines of "key=value" in one
// section with the format version, names stored as StoredProjectName() makes them.
std::string ProjectText(const Project& project, const std::string& projectFile);

// Reads a text that ProjectText() made, or one written by hand: section and key names match
// regardless of ASCII case, blanks around them and around "=" do not count, lines may end with
// CR LF, LF or CR, "#" and ";" start comment lines, the first of a repeated key counts, and keys
// it does not know as well as values it cannot use are passed over (the value stays as it is by
// default). Refuses, with the cause, an empty text, one that is not UTF-8 or holds a NUL byte,
// one without the section and its version, a newer version, and a file name that is not escaped
// properly or longer than MaxProjectNameLength.
ProjectRead ParseProjectText(std::string_view text, const std::string& projectFile);

// Reads the project file as ParseProjectText() does; also refuses, with the cause, a file that
// cannot be read, one that is not a regular file (a folder, a FIFO, a device, without ever
// blocking), one larger than MaxProjectFileSize, and a project whose layout file is a folder or
// the project file itself.
ProjectRead ReadProjectFile(const std::string& fileName);

// Writes the project into the file through the safe writer, replacing what the file held; throws
// LayoutWriteError and leaves the file as it was when it cannot be written, or when it is one of
// the files the project names, which it would destroy.
void WriteProjectFile(const std::string& fileName, const Project& project);

} // namespace tarvilo
