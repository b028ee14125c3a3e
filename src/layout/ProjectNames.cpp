// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ProjectNames.h"

#include "layout/ini/FileAccess.h"

#include <array>

namespace tarvilo {
namespace {

// Converts file names between the absolute form in memory and the form stored in a project. Names
// below the project's folder are stored relative to it, so they follow when the folder moves, and
// others stay absolute. Escaping keeps names of arbitrary bytes within a single line of valid
// UTF-8, and unescaping restores those bytes. The UTF-8 check decides which bytes can stand as
// they are and also serves the project parser.
bool isSeparator(char c)
{
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

bool isAbsolute(std::string_view name)
{
    if (!name.empty() && isSeparator(name.front()))
        return true;
#ifdef _WIN32
    // A drive needs the separator after it: "C:\a" is absolute, "C:a" is not.
    return name.size() > 2 && name[1] == ':' && isSeparator(name[2]);
#else
    return false;
#endif
}

// The absolute name's folder with its separator at the end.
std::string_view folderOf(std::string_view absolute)
{
    // "/a/p.tarvilo" gives "/a/"; a name without a separator gives an empty view.
    std::size_t end = absolute.size();
    while (end > 0 && !isSeparator(absolute[end - 1]))
        --end;
    return absolute.substr(0, end);
}

bool climbsUp(std::string_view relative)
{
    std::size_t start = 0;
    // Runs one step past the last character so that the final component is tested too. Whole
    // components count: "a/../b" climbs, "a..b" does not.
    for (std::size_t i = 0; i <= relative.size(); ++i) {
        if (i == relative.size() || isSeparator(relative[i])) {
            if (relative.substr(start, i - start) == "..")
                return true;
            start = i + 1;
        }
    }
    return false;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

// Gives the length of the well-formed sequence at the start of text, or 0 if it is empty, cut
// short or malformed. A NUL byte is a sequence of length 1.
std::size_t Utf8SequenceLength(std::string_view text)
{
    if (text.empty())
        return 0;
    // char may be signed, and bytes from 0x80 up would then compare as negative.
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // The range of the second byte narrows for the leads that would allow overlong forms,
    // surrogates or code points beyond U+10FFFF.
    struct Form
    {
        unsigned char leadLow, leadHigh, secondLow, secondHigh;
        std::size_t length;
    };
    // Leads in no row, 0x80 to 0xC1 and 0xF5 to 0xFF, fall through to the final 0.
    static constexpr std::array<Form, 7> Forms{{{0xC2, 0xDF, 0x80, 0xBF, 2},
                                                {0xE0, 0xE0, 0xA0, 0xBF, 3},
                                                {0xE1, 0xEC, 0x80, 0xBF, 3},
                                                {0xED, 0xED, 0x80, 0x9F, 3},
                                                {0xEE, 0xEF, 0x80, 0xBF, 3},
                                                {0xF0, 0xF0, 0x90, 0xBF, 4},
                                                {0xF1, 0xF4, 0x80, 0xBF, 4}}};
    for (const Form& form : Forms) {
        if (lead < form.leadLow || lead > form.leadHigh)
            continue;
        if (text.size() < form.length || byte(1) < form.secondLow || byte(1) > form.secondHigh)
            return 0;
        // 0xF4 shares a row with 0xF1 to 0xF3, but its second byte must stop at 0x8F, as U+10FFFF
        // is F4 8F BF BF.
        if (lead == 0xF4 && byte(1) > 0x8F)
            return 0;
        for (std::size_t i = 2; i < form.length; ++i) {
            if (byte(i) < 0x80 || byte(i) > 0xBF)
                return 0;
        }
        return form.length;
    }
    return 0;
}

std::string EscapeProjectName(std::string_view name)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    // Finds the blanks at both ends, which the parser would trim away unless they are escaped;
    // inner ones stay readable. So " a b" becomes "%20a b".
    std::size_t first = 0;
    while (first < name.size() && isBlank(name[first]))
        ++first;
    std::size_t last = name.size();
    while (last > first && isBlank(name[last - 1]))
        --last;
    std::string text;
    text.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const std::size_t length = Utf8SequenceLength(name.substr(i));
        // Control characters are escaped because a line end would split the entry, and "%" because
        // it starts an escape. A byte outside any valid sequence has length 0 and is escaped by
        // itself, 0xFF as "%FF".
        const bool plain = length > 1 || (length == 1 && byte >= 0x20 && byte != 0x7F &&
                                          byte != '%' && i >= first && i < last);
        if (plain) {
            text.append(name.substr(i, length));
            i += length;
        } else {
            text += '%';
            text += Hex[byte >> 4];
            text += Hex[byte & 0x0F];
            ++i;
        }
    }
    return text;
}

std::optional<std::string> UnescapeProjectName(std::string_view text)
{
    std::string name;
    name.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            name += text[i];
            continue;
        }
        // Both digits must be there: "%4" has size 2 and is refused, "%41" has size 3 and passes.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "%C3" gives 12 * 16 + 3 = 195. The result may be any byte, so the name need not be
        // UTF-8.
        name += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return name;
}

std::string StoredProjectName(const std::string& name, const std::string& projectFile)
{
    const std::string absolute = AbsoluteFileName(name);
    const std::string project = AbsoluteFileName(projectFile);
    const std::string_view folder = folderOf(project);
    // The folder keeps its final separator, so "/a/b/" does not match "/a/bc/x". With the project
    // in "/a/", "/a/x/l.ini" is stored as "x/l.ini".
    if (folder.empty() || !absolute.starts_with(folder))
        return absolute;
    const std::string_view relative = std::string_view(absolute).substr(folder.size());
    // These remainders stay absolute: an empty one names the folder itself, one from "/a//b" would
    // start with a separator and be read back as absolute, and one with ".." may lead out of the
    // folder.
    if (relative.empty() || isAbsolute(relative) || climbsUp(relative))
        return absolute;
    return std::string(relative);
}

std::string ResolvedProjectName(const std::string& stored, const std::string& projectFile)
{
    // An empty name means none and must not turn into the project's folder.
    if (stored.empty() || isAbsolute(stored))
        return stored;
    const std::string project = AbsoluteFileName(projectFile);
    // Plain joining is enough because the folder ends with its separator; the disk is not asked
    // whether the file exists.
    return std::string(folderOf(project)) + stored;
}

} // namespace tarvilo
