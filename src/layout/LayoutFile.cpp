// SPDX-License-Identifier: GPL-3.0-or-later
#include "LayoutFile.h"

#include "layout/SafeRewrite.h"
#include "layout/WriteErrorCause.h"
#include "layout/ini/FileAccess.h"
#include "layout/ini/IniInteger.h"
#include "layout/ini/IniText.h"

#include <algorithm>
#include <vector>

namespace tarvilo {
namespace {

// Moves element rectangles between memory and a layout INI file. Reading builds one flat key list,
// four per element in file order, fetches the values together and finds them again by position, so
// the list and the loop that applies it must keep the same order. Writing turns rectangles into
// assignments and passes them to a single rewrite, which reads the current content and writes its
// replacement.
std::int32_t field(const TElementRect& rect, std::size_t key)
{
    // Pairs up by position with LayoutKeys: "x" carries the Width, "y" the Height, "cx" the Left
    // and "cy" the Top. Reordering one list without the other would swap values in saved files.
    const std::array<std::int32_t, 4> fields{rect.Width, rect.Height, rect.Left, rect.Top};
    return fields[key];
}

std::vector<IniAssignment> assignmentsFor(const TSkinElement& element, const TElementRect& rect)
{
    std::vector<IniAssignment> assignments;
    for (std::size_t key = 0; key < LayoutKeys.size(); ++key)
        assignments.push_back(
            {element.Section, LayoutKeys[key], FormatIniInteger(field(rect, key))});
    return assignments;
}

// Hands on the bytes of a source and notes whether one of them is NUL outside a UTF-16 text, which
// no 8-bit text holds.
class TextWatch final : public ByteSource
{
public:
    explicit TextWatch(ByteSource& source) : m_source(source) {}

    std::size_t read(char* buffer, std::size_t size) override
    {
        const std::size_t count = m_source.read(buffer, size);
        const std::string_view bytes(buffer, count);
        // Tops the head up to two bytes even when reads are short: after a first read of one byte,
        // the next adds one more and later reads add nothing.
        m_head += bytes.substr(0, 2 - std::min<std::size_t>(m_head.size(), 2));
        m_nul = m_nul || bytes.find('\0') != std::string_view::npos;
        return count;
    }

    std::size_t sizeHint() const override { return m_source.sizeHint(); }

    // UTF-16 stores plain ASCII letters with a zero byte, so a NUL proves nothing once either
    // byte-order mark is present.
    bool plainlyNotText() const { return m_nul && m_head != "\xFF\xFE" && m_head != "\xFE\xFF"; }

private:
    // Not owned; the source must outlive the watch.
    ByteSource& m_source;
    std::string m_head; // the first two bytes
    bool m_nul = false;
};

void rewriteKeys(const std::string& fileName, const std::vector<IniAssignment>& assignments)
{
    SafeRewrite(fileName, [&](ByteSource& current, ByteSink& replacement) {
        UpdateIni(current, replacement, assignments);
    });
}

} // namespace

bool ReadLayoutFile(const std::string& fileName, ControlRects& controls)
{
    return ReadLayoutSections(fileName, controls).readable;
}

LayoutRead ReadLayoutSections(const std::string& fileName, ControlRects& controls)
{
    std::vector<IniKey> keys;
    for (const auto* element : FileOrder()) {
        for (const auto key : LayoutKeys)
            keys.push_back({element->Section, key});
    }
    FileSource file(fileName);
    TextWatch watch(file);
    bool readable = file.isOpen();
    std::error_code error = file.error();
    // Still empty if ReadIniValues throws, which is why the handler refills it with one empty
    // entry per key; the indexing below relies on that size.
    std::vector<std::optional<std::string>> values;
    try {
        values = ReadIniValues(watch, keys);
    } catch (const FileReadError& broken) {
        // A file that breaks off while it is read counts as unreadable, like one that cannot be
        // opened: reading never fails.
        values.assign(keys.size(), std::nullopt);
        readable = false;
        error = broken.code();
    }
    // A missing value and one that does not convert both become 0.
    auto number = [&](std::size_t index) {
        return values[index] ? ParseIniInteger(*values[index]).value_or(0) : 0;
    };
    LayoutRead read{.readable = readable,
                    .cause = ReadErrorCause(error),
                    .sections = 0,
                    .text = !watch.plainlyNotText()};
    for (std::size_t row = 0; row < FileOrder().size(); ++row) {
        // Element row starts at value row * 4, so row 2 takes values 8 to 11.
        const auto first = row * LayoutKeys.size();
        ApplyRect(controls, *FileOrder()[row],
                  {number(first), number(first + 1), number(first + 2), number(first + 3)});
        // Presence counts, not convertibility: a section whose single key holds nonsense is still
        // counted.
        if (std::any_of(values.begin() + static_cast<std::ptrdiff_t>(first),
                        values.begin() + static_cast<std::ptrdiff_t>(first + LayoutKeys.size()),
                        [](const auto& value) { return value.has_value(); }))
            ++read.sections;
    }
    return read;
}

void WriteLayoutFile(const std::string& fileName, const ControlRects& controls)
{
    // Collects the assignments of all elements first, so that one rewrite replaces the file
    // instead of one per element.
    std::vector<IniAssignment> assignments;
    for (const auto* element : FileOrder()) {
        auto keys = assignmentsFor(*element, CurrentRect(controls, *element));
        std::move(keys.begin(), keys.end(), std::back_inserter(assignments));
    }
    rewriteKeys(fileName, assignments);
}

void WriteElementRect(const std::string& fileName, const TSkinElement& element,
                      const TElementRect& rect)
{
    rewriteKeys(fileName, assignmentsFor(element, rect));
}

void WriteWholeFile(const std::string& fileName, std::string_view bytes)
{
    // The current content is ignored. The lambda holds a view, so the caller's bytes must stay
    // valid until the rewrite has run.
    SafeRewrite(fileName,
                [bytes](ByteSource&, ByteSink& replacement) { replacement.write(bytes); });
}

} // namespace tarvilo
