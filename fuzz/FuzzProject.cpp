// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the project reader and writer. An input is a project text, read as the project
// "/skins/blau/skin.tarvilo"; whatever it holds, the reader either refuses it with a cause or
// gives a project that the writer's text gives back unchanged. The input as a file name must
// come back byte for byte through the escaping and the relative naming.

#include "layout/ProjectFile.h"
#include "layout/ProjectNames.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr const char* ProjectFileName = "/skins/blau/skin.tarvilo";

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_project: %s\n", what);
        std::abort();
    }
}

bool isText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = tarvilo::Utf8SequenceLength(text.substr(i));
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

void checkName(std::string_view input)
{
    const std::string escaped = tarvilo::EscapeProjectName(input);
    check(isText(escaped), "an escaped name is not UTF-8");
    check(escaped.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
          "an escaped name breaks the line");
    check(tarvilo::UnescapeProjectName(escaped) == input, "a name does not come back");
    const std::string name = "/skins/" + std::string(input);
    const std::string stored = tarvilo::StoredProjectName(name, ProjectFileName);
    check(tarvilo::ResolvedProjectName(stored, ProjectFileName) == name,
          "a stored name resolves to another");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const tarvilo::ProjectRead read = tarvilo::ParseProjectText(input, ProjectFileName);
    check(read.project.has_value() == read.cause.empty(), "a cause without a refusal");
    if (read.project) {
        const std::string text = tarvilo::ProjectText(*read.project, ProjectFileName);
        check(isText(text), "the written project is not UTF-8");
        const tarvilo::ProjectRead again = tarvilo::ParseProjectText(text, ProjectFileName);
        check(again.project == read.project, "a written project reads back otherwise");
    }
    if (size <= tarvilo::MaxProjectNameLength)
        checkName(input);
    return 0;
}
