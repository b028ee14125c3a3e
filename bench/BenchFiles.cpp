// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchFiles.h"

#include "layout/LayoutFile.h"
#include "layout/RectTable.h"
#include "layout/ini/FileAccess.h"

#include <algorithm>
#include <fstream>
#include <span>
#include <stdexcept>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Settings of a larger program: sections of twenty keys and a comment.
std::string otherSettings(std::size_t bytes, std::size_t firstSection)
{
    std::string text;
    // Both loops test the size, so the text passes the requested bytes by at most a section's
    // opening lines or one key line, plus the blank line; zero bytes give an empty string.
    for (std::size_t section = firstSection; text.size() < bytes; ++section) {
        text += "[settings" + std::to_string(section) + "]\r\n";
        text += "; group " + std::to_string(section) + " of the navigation settings\r\n";
        for (std::size_t key = 0; key < 20 && text.size() < bytes; ++key)
            text += "option" + std::to_string(key) + " = value " +
                    std::to_string(section * 31 + key) + "\r\n";
        text += "\r\n";
    }
    return text;
}

// The first count layout sections in file order.
std::string layoutSections(std::size_t count)
{
    std::string text;
    // count must not exceed the number of elements in FileOrder(), as first() does not check it.
    for (const auto* element : std::span(tarvilo::FileOrder()).first(count)) {
        const auto& r = element->DefaultRect;
        text += "[" + std::string(element->Section) + "]\r\n";
        // Each number is one more than the default field it comes from: a Width of 48 is written
        // as x=49.
        text += "x=" + std::to_string(r.Width + 1) + "\r\ny=" + std::to_string(r.Height + 1) +
                "\r\ncx=" + std::to_string(r.Left + 1) + "\r\ncy=" + std::to_string(r.Top + 1) +
                "\r\n\r\n";
    }
    return text;
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings a late write error to light, which the stream's destructor would
    // swallow.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

std::string BenchText(std::size_t otherBytes)
{
    // An odd size loses nothing: 5 splits into 2 and 3. Numbering the second part from 1,000,000
    // keeps its section names apart from the first part's.
    return otherSettings(otherBytes / 2, 0) + layoutSections(tarvilo::FileOrder().size()) +
           otherSettings(otherBytes - otherBytes / 2, 1'000'000);
}

std::string SparseBenchText(std::size_t otherBytes)
{
    constexpr std::size_t Start = 4096;
    // The subtraction is unsigned, so min() stops it wrapping: 1,000 gives an empty tail, though
    // the 4,096 bytes in front are still written.
    return otherSettings(Start, 0) + layoutSections(2) +
           otherSettings(otherBytes - std::min(Start, otherBytes), 1'000'000);
}

BenchFiles& BenchFiles::instance()
{
    static BenchFiles files;
    return files;
}

BenchFiles::BenchFiles()
{
    auto pattern = (fs::temp_directory_path() / "tarvilo-bench-XXXXXX").string();
    // mkdtemp() replaces the X's inside the string itself, so pattern holds the real name only
    // afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_folder = pattern;
}

BenchFiles::~BenchFiles()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
}

const BenchFiles::Set& BenchFiles::forSize(std::size_t otherBytes)
{
    if (const auto found = m_sets.find(otherBytes); found != m_sets.end())
        return found->second;
    Set set;
    const auto name = "layout-" + std::to_string(otherBytes) + ".ini";
    set.original = m_folder / name;
    set.saved = m_folder / ("saved-" + name);
    const auto text = BenchText(otherBytes);
    writeFile(set.original, text);
    writeFile(set.saved, text);
    tarvilo::WriteLayoutFile(set.saved.string(), tarvilo::RectTable());
    set.savedBytes = tarvilo::ReadRegularFile(set.saved.string()).value();
    set.size = text.size();
    // Inserted last, so a failure above leaves no half-made set behind. Map nodes stay put, so
    // references handed out earlier survive later insertions.
    return m_sets.emplace(otherBytes, std::move(set)).first->second;
}
