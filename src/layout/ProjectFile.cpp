// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ProjectFile.h"

#include "layout/DecimalInt32.h"
#include "layout/DeviceSize.h"
#include "layout/LayoutFile.h"
#include "layout/ProjectNames.h"
#include "layout/SafeRewrite.h"
#include "layout/WriteErrorCause.h"
#include "layout/ini/FileAccess.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <utility>

namespace tarvilo {
namespace {

// Turns a project into "key=value" text and back, and moves that text to and from disk. The tables
// below drive both directions, so a key added to one is written and read alike. Reading goes from
// a size-limited load through a text check and a split into a key map to the version test, and
// then fills a default project; a bad file name refuses the project, while other unusable values
// leave the default. Writing first makes sure that the target is none of the files the project
// names.
constexpr std::string_view SectionName = "tarvilo-project";
constexpr std::string_view VersionKey = "version";
constexpr std::string_view TransparencyKey = "transparent-colour";
constexpr std::string_view OpacityKey = "opacity";
constexpr std::string_view DeviceKey = "device";
constexpr std::string_view ZoomKey = "zoom";
constexpr std::string_view NoDevice = "none";

// Also drives the overwrite check in WriteProjectFile, so a name added here is protected there
// too.
constexpr std::array<std::pair<std::string_view, std::string Project::*>, 5> NameKeys{{
    {"layout", &Project::layoutFile},
    {"pictures", &Project::picturesFolder},
    {"map-picture", &Project::mapPicture},
    {"schematic-picture", &Project::schematicPicture},
    {"compare", &Project::comparedFile},
}};

constexpr std::array<std::pair<std::string_view, bool Project::*>, 5> SwitchKeys{{
    {"outlines", &Project::outlines},
    {"table", &Project::table},
    {"status-bar", &Project::statusBar},
    {"findings", &Project::findings},
    {"defaults", &Project::defaults},
}};

// These tokens, like the section name, the keys and the switch words, are compared with input
// already put in lower case, so they must be lower case themselves.
constexpr std::array<std::pair<std::string_view, ProjectTransparency>, 4> Transparencies{{
    {"none", ProjectTransparency::None},
    {"white", ProjectTransparency::White},
    {"magenta", ProjectTransparency::Magenta},
    {"bottom-left", ProjectTransparency::BottomLeft},
}};

constexpr std::string_view Yes = "yes";
constexpr std::string_view No = "no";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Changes A to Z only, independent of the locale, so the bytes of multi-byte UTF-8 characters stay
// intact.
std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

bool isText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text.substr(i));
        // Length 0 marks a malformed sequence and would also keep the loop from advancing. NUL
        // needs its own test because it is valid UTF-8 of length 1.
        if (length == 0 || text[i] == '\0')
            return false;
        i += length;
    }
    return true;
}

// A view into the parsed text, which must outlive it, and the 1-based line for messages.
struct Value
{
    std::string_view text;
    std::size_t line;
};

// The values of the project's section by lower-case key, the first of each key.
std::map<std::string, Value, std::less<>> sectionValues(std::string_view text)
{
    // The transparent comparison lets the map be searched with a string_view without building a
    // string.
    std::map<std::string, Value, std::less<>> values;
    bool inSection = false;
    std::size_t number = 0;
    while (!text.empty()) {
        // Without a further line end the search gives npos, and the minimum makes the rest of the
        // text the last line.
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end);
        // CR LF is taken as one line end; taken singly it would count an extra line and spoil the
        // numbers in messages.
        if (text.starts_with("\r\n"))
            text.remove_prefix(2);
        else if (!text.empty())
            text.remove_prefix(1);
        ++number;
        if (line.starts_with('[')) {
            // For "[abc]" the bracket is found at 4, which leaves 3 characters from position 1. If
            // it is missing, the length is huge and substr stops at the end of the line, so the
            // rest is the name.
            const std::string_view name = trimmed(line.substr(1, line.find(']') - 1));
            // Another header ends the section, and a later repetition of the project's header
            // resumes it.
            inSection = lowerAscii(name) == SectionName;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || line.starts_with('#') || line.starts_with(';') ||
            equals == std::string_view::npos)
            continue;
        // Splits at the first "=", so a value may contain more of them. try_emplace leaves an
        // existing key alone, which makes the first occurrence count.
        values.try_emplace(lowerAscii(trimmed(line.substr(0, equals))),
                           Value{trimmed(line.substr(equals + 1)), number});
    }
    return values;
}

std::string lineCause(std::size_t line, std::string_view what)
{
    return "Zeile " + std::to_string(line) + ": " + std::string(what);
}

std::optional<double> deviceIn(std::string_view text)
{
    const std::optional<double> diagonal = ParseDiagonal(text);
    // The diagonal must equal a listed one exactly; anything else gives no device.
    if (diagonal && std::ranges::find(DeviceDiagonals, *diagonal) != DeviceDiagonals.end())
        return diagonal;
    return std::nullopt;
}

std::filesystem::path pathOf(const std::string& name)
{
#ifdef _WIN32
    // On Windows a path built from plain char is read in the system's code page, so the bytes are
    // passed on as UTF-8 explicitly.
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
#else
    return name;
#endif
}

bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    // Comparing names also covers files that do not exist yet, for which equivalent() gives false;
    // equivalent() in turn finds one file behind two names, such as a link.
    return AbsoluteFileName(a) == AbsoluteFileName(b) ||
           std::filesystem::equivalent(pathOf(a), pathOf(b), error);
}

// The first MaxProjectFileSize + 1 bytes of the file, or the cause why it cannot be read.
std::optional<std::string> readLimited(const std::string& fileName, std::string& cause)
{
    FileSource file(fileName);
    if (!file.isOpen()) {
        cause = ReadErrorCause(file.error());
        return std::nullopt;
    }
    std::string bytes;
    try {
        // The spare byte leaves room to notice the end of the file when the hint is exact, and
        // keeps the buffer from being empty when the hint is 0.
        bytes.resize(std::min(file.sizeHint(), MaxProjectFileSize) + 1);
        std::size_t size = 0;
        while (std::size_t count = file.read(bytes.data() + size, bytes.size() - size)) {
            size += count;
            // Grows before the next read, since a read into no space would return 0 and look like
            // the end. From a hint of 0 the buffer goes 1, 2, 4 and so on, capped at 1048577
            // bytes.
            if (size == bytes.size() && size <= MaxProjectFileSize)
                bytes.resize(std::min(2 * size, MaxProjectFileSize + 1));
            // One byte over the limit is enough for ReadProjectFile to tell that the file is too
            // large.
            if (size > MaxProjectFileSize)
                break;
        }
        bytes.resize(size);
    } catch (const FileReadError& error) {
        cause = ReadErrorCause(error.code());
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::string ProjectText(const Project& project, const std::string& projectFile)
{
    std::string text = "# Tarvilo-Projekt: Dateien und Ansicht eines Skins. Die Werte des Layouts "
                       "stehen in der Layout-Datei.\n[" +
                       std::string(SectionName) + "]\n";
    const auto line = [&text](std::string_view key, std::string_view value) {
        text.append(key).append("=").append(value).append("\n");
    };
    line(VersionKey, std::to_string(ProjectFormatVersion));
    for (const auto& [key, member] : NameKeys) {
        // Names are first made relative and then escaped; parsing undoes this in reverse order. An
        // empty name writes no line, and the default brings it back as empty.
        if (const std::string& name = project.*member; !name.empty())
            line(key, EscapeProjectName(StoredProjectName(name, projectFile)));
    }
    for (const auto& [token, colour] : Transparencies) {
        if (colour == project.transparentColour)
            line(TransparencyKey, token);
    }
    line(OpacityKey, std::to_string(project.opacity));
    line(DeviceKey,
         project.deviceDiagonal ? OneDecimalText(*project.deviceDiagonal) : std::string(NoDevice));
    line(ZoomKey, std::to_string(project.zoom));
    for (const auto& [key, member] : SwitchKeys)
        line(key, project.*member ? Yes : No);
    return text;
}

ProjectRead ParseProjectText(std::string_view text, const std::string& projectFile)
{
    if (text.empty())
        return {.project = std::nullopt, .cause = "die Datei ist leer"};
    // A text of nothing but this mark passes the emptiness test above and is refused later for
    // lack of a version.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    if (!isText(text))
        return {.project = std::nullopt, .cause = "keine UTF-8-Textdatei"};
    // The map holds views into text, so the caller's buffer must stay unchanged until parsing is
    // done.
    const auto values = sectionValues(text);
    const auto version = values.find(VersionKey);
    // A missing version and one that is no number both end up as nullopt and are refused alike.
    const std::optional<std::int32_t> format =
        version == values.end() ? std::nullopt : ParseDecimalInt32(version->second.text);
    if (!format || *format < 1)
        return {.project = std::nullopt, .cause = "kein Tarvilo-Projekt"};
    // Tested before any other key is used, so that a newer format is refused rather than half
    // understood.
    if (*format > ProjectFormatVersion)
        return {.project = std::nullopt,
                .cause = "mit einer neueren Tarvilo-Version gespeichert (Format " +
                         std::to_string(*format) + ", dieses Tarvilo liest bis Format " +
                         std::to_string(ProjectFormatVersion) + ")"};

    Project project;
    const auto valueOf = [&values](std::string_view key) -> std::optional<Value> {
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    };
    for (const auto& [key, member] : NameKeys) {
        const std::optional<Value> value = valueOf(key);
        if (!value)
            continue;
        const std::optional<std::string> name = UnescapeProjectName(value->text);
        if (!name)
            return {.project = std::nullopt,
                    .cause = lineCause(value->line, "„%“ ohne zwei Hex-Ziffern im Dateinamen")};
        std::string resolved = ResolvedProjectName(*name, projectFile);
        // Measured after resolving, so a short relative name can still be too long together with
        // the project's folder.
        if (resolved.size() > MaxProjectNameLength)
            return {.project = std::nullopt,
                    .cause = lineCause(value->line, "Dateiname länger als " +
                                                        std::to_string(MaxProjectNameLength) +
                                                        " Bytes")};
        project.*member = std::move(resolved);
    }
    for (const auto& [key, member] : SwitchKeys) {
        if (const std::optional<Value> value = valueOf(key)) {
            const std::string word = lowerAscii(value->text);
            // Another word, such as "on", leaves the switch at its default.
            if (word == Yes || word == No)
                project.*member = word == Yes;
        }
    }
    if (const std::optional<Value> value = valueOf(TransparencyKey)) {
        for (const auto& [token, colour] : Transparencies) {
            if (lowerAscii(value->text) == token)
                project.transparentColour = colour;
        }
    }
    if (const std::optional<Value> value = valueOf(OpacityKey)) {
        // Out-of-range numbers are dropped, not clamped: "150" leaves the opacity at 100.
        if (const auto percent = ParseDecimalInt32(value->text);
            percent && *percent >= 0 && *percent <= 100)
            project.opacity = *percent;
    }
    if (const std::optional<Value> value = valueOf(ZoomKey)) {
        if (const auto factor = ParseDecimalInt32(value->text); factor && *factor >= 1)
            project.zoom = *factor;
    }
    if (const std::optional<Value> value = valueOf(DeviceKey))
        project.deviceDiagonal = deviceIn(value->text);
    return {.project = std::move(project), .cause = {}};
}

ProjectRead ReadProjectFile(const std::string& fileName)
{
    std::string cause;
    const std::optional<std::string> bytes = readLimited(fileName, cause);
    if (!bytes)
        return {.project = std::nullopt, .cause = cause};
    if (bytes->size() > MaxProjectFileSize)
        return {.project = std::nullopt, .cause = "größer als 1 MiB"};
    ProjectRead read = ParseProjectText(*bytes, fileName);
    // A project without a layout name is returned as it is, since the checks below concern that
    // file.
    if (!read.project || read.project->layoutFile.empty())
        return read;
    const std::string& layout = read.project->layoutFile;
    std::error_code error;
    if (sameFile(layout, fileName))
        return {.project = std::nullopt, .cause = "nennt sich selbst als Layout-Datei"};
    // A layout file that does not exist is no reason to refuse: is_directory() then gives false
    // and the error is ignored.
    if (std::filesystem::is_directory(pathOf(layout), error))
        return {.project = std::nullopt, .cause = "nennt einen Ordner als Layout-Datei"};
    return read;
}

void WriteProjectFile(const std::string& fileName, const Project& project)
{
    for (const auto& [key, member] : NameKeys) {
        // Runs over all the names before anything is written, because the rewrite would replace
        // the content of a file the project depends on.
        if (const std::string& name = project.*member; !name.empty() && sameFile(name, fileName))
            ThrowWriteError(fileName, "die Datei gehört zum Projekt und würde überschrieben");
    }
    WriteWholeFile(fileName, ProjectText(project, fileName));
}

} // namespace tarvilo
