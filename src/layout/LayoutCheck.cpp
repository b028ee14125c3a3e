// SPDX-License-Identifier: GPL-3.0-or-later
#include "LayoutCheck.h"

#include "LayoutFile.h"
#include "RectFindings.h"
#include "RectTable.h"
#include "layout/ini/FileAccess.h"
#include "layout/ini/IniInteger.h"
#include "layout/ini/IniText.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tarvilo {
namespace {

// line is 0 until the key has been seen; the line numbers from ScanIni start at 1, so 0 is free
// for that.
struct KeyState
{
    std::size_t line = 0;
    std::string value;
};

struct SectionState
{
    const TSkinElement* element = nullptr;
    std::size_t line = 0; // header of the first occurrence; 0 while none was seen
    std::array<KeyState, LayoutKeys.size()> keys{};
};

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// The position in LayoutKeys, compared without regard to case; it also numbers the keys of a
// SectionState.
std::optional<std::size_t> keyIndex(std::string_view name)
{
    for (std::size_t k = 0; k < LayoutKeys.size(); ++k) {
        if (SameIniName(name, LayoutKeys[k]))
            return k;
    }
    return std::nullopt;
}

// Collects the findings in two steps. visit takes the lines in file order and notes the first
// occurrence of each known section and key, reporting repetitions and values that are no integer
// at once. findings then judges what is missing and checks the rectangles; it moves the list out,
// so it is called once, after the last line.
class Checker
{
public:
    explicit Checker(std::optional<double> diagonal) : m_diagonal(diagonal)
    {
        // FileOrder must not hold more than StoredElementCount elements, since m_sections is
        // indexed with its positions.
        for (std::size_t i = 0; i < FileOrder().size(); ++i)
            m_sections[i].element = FileOrder()[i];
    }

    void visit(const IniLine& line)
    {
        if (line.kind == IniLine::Kind::Section)
            enterSection(line);
        else if (m_current)
            keyLine(line);
    }

    std::vector<LayoutFinding> findings()
    {
        RectTable rects;
        for (const auto& section : m_sections)
            checkKeys(section, rects);
        // The table has to be complete first, since a finding may concern two elements.
        checkRects(rects);
        std::stable_sort(m_findings.begin(), m_findings.end(), [](const auto& a, const auto& b) {
            return (a.line == 0 ? SIZE_MAX : a.line) < (b.line == 0 ? SIZE_MAX : b.line);
        });
        return std::move(m_findings);
    }

private:
    void enterSection(const IniLine& line)
    {
        // Cleared first, so that keys below an unknown or repeated header are not counted for the
        // section before it.
        m_current = nullptr;
        const auto section =
            std::find_if(m_sections.begin(), m_sections.end(), [&](const SectionState& s) {
                return SameIniName(line.name, s.element->Section);
            });
        if (section == m_sections.end())
            return;
        if (section->line != 0) {
            add(line.number,
                "Abschnitt [" + line.name +
                    "] steht ein weiteres Mal da und wird nicht gelesen; es gilt der in Zeile " +
                    std::to_string(section->line) + ".");
            return;
        }
        section->line = line.number;
        m_current = &*section;
    }

    void keyLine(const IniLine& line)
    {
        const auto k = keyIndex(line.name);
        if (!k)
            return;
        auto& key = m_current->keys[*k];
        const auto name =
            "[" + std::string(m_current->element->Section) + "] " + std::string(LayoutKeys[*k]);
        if (key.line != 0) {
            add(line.number,
                "Schlüssel " + name +
                    " steht ein weiteres Mal da und wird nicht gelesen; es gilt der in Zeile " +
                    std::to_string(key.line) + ".");
            return;
        }
        // A value that is no integer is stored as well: the key counts as present, and checkKeys
        // turns the value into 0.
        key = {line.number, line.value};
        if (!ParseIniInteger(line.value))
            add(line.number, "Wert " + quoted(line.value) + " von " + name +
                                 " ist keine ganze Zahl und gilt als 0.");
    }

    // The keys' findings; the rectangle that reading the file gives the element goes to rects.
    void checkKeys(const SectionState& section, RectTable& rects)
    {
        const auto& element = *section.element;
        const auto name = "[" + std::string(element.Section) + "]";
        if (section.line == 0)
            add(0, "Abschnitt " + name + " fehlt; das Element bekommt 0 × 0 an 0, 0.");
        std::array<std::int32_t, LayoutKeys.size()> v{};
        for (std::size_t k = 0; k < LayoutKeys.size(); ++k) {
            // A missing section is reported once, without a further finding for each of its keys.
            if (section.line != 0 && section.keys[k].line == 0)
                add(section.line, "Schlüssel " + std::string(LayoutKeys[k]) + " fehlt in " + name +
                                      " und gilt als 0.");
            v[k] = ParseIniInteger(section.keys[k].value).value_or(0);
        }
        // The four values go in the order of LayoutKeys, which must match the fields of the
        // rectangle.
        ApplyRect(rects, element, {v[0], v[1], v[2], v[3]});
    }

    // The header line of the element's section; 0 where the file has none.
    std::size_t sectionLine(const TSkinElement* element) const
    {
        // A pointer that belongs to none of the sections gives 0 as well, so checkRects can pass
        // finding.other without a test of its own.
        const auto section =
            std::find_if(m_sections.begin(), m_sections.end(),
                         [&](const SectionState& s) { return s.element == element; });
        return section == m_sections.end() ? 0 : section->line;
    }

    // A rectangle's finding stands at the first header of the elements it concerns; an element
    // without a section has its own finding already.
    void checkRects(const RectTable& rects)
    {
        for (auto& finding : CheckElementRects(rects, m_diagonal)) {
            auto line = sectionLine(finding.element);
            // Takes the smaller of the two lines that exist: 12 and 5 give 5, 0 and 5 give 5, 12
            // and 0 give 12.
            if (const auto other = sectionLine(finding.other);
                other != 0 && (line == 0 || other < line))
                line = other;
            if (line != 0)
                add(line, std::move(finding.text));
        }
    }

    void add(std::size_t line, std::string text) { m_findings.push_back({line, std::move(text)}); }

    std::array<SectionState, StoredElementCount> m_sections{};
    SectionState* m_current = nullptr;
    std::optional<double> m_diagonal;
    std::vector<LayoutFinding> m_findings;
};

std::vector<LayoutFinding> check(ByteSource& source, std::optional<double> diagonal)
{
    Checker checker(diagonal);
    ScanIni(source, [&](const IniLine& line) { checker.visit(line); });
    return checker.findings();
}

} // namespace

std::vector<LayoutFinding> CheckLayoutText(std::string_view text, std::optional<double> diagonal)
{
    TextSource source(text);
    return check(source, diagonal);
}

std::vector<LayoutFinding> CheckLayoutFile(const std::string& fileName,
                                           std::optional<double> diagonal)
{
    FileSource file(fileName);
    // An error in the middle discards the checker along with what it had found, and the single
    // finding below is returned instead.
    try {
        if (file.isOpen())
            return check(file, diagonal);
    } catch (const FileReadError&) {
        // Like reading, checking never fails: a file that breaks off counts as unreadable.
    }
    return {
        {0, "Datei fehlt oder kann nicht gelesen werden; alle Elemente bekämen 0 × 0 an 0, 0."}};
}

} // namespace tarvilo
