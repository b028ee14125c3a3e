// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Inside the INI engine: the sections and keys an operation asks for, and what became of them
// while the text is read. The first occurrence of each section counts, and the first occurrence
// of each key inside it. Only the engine includes this.

#include "layout/ini/IniLines.h"
#include "layout/ini/IniText.h"
#include "layout/ini/IniUnits.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvilo::ini {

struct KeySlot
{
    std::string_view key;
    bool found = false;
    std::string value; // as read, or as to be written
};

struct SectionSlot
{
    std::string_view name;
    std::vector<std::size_t> keys; // indices into the key slots
    bool found = false;
};

class Asked
{
public:
    // One key slot per item (IniKey or IniAssignment), in order, grouped into sections by name.
    template <class Items> explicit Asked(const Items& items)
    {
        for (const auto& item : items) {
            auto section =
                std::find_if(sections.begin(), sections.end(), [&](const SectionSlot& s) {
                    return sameName<char>(s.name, item.section);
                });
            if (section == sections.end()) {
                section = sections.emplace(sections.end());
                section->name = item.section;
            }
            section->keys.push_back(keys.size());
            keys.emplace_back().key = item.key;
        }
        noteUnseen();
    }

    // The asked section of that name that has not been seen yet, now marked as seen; or nullptr.
    template <class Unit> SectionSlot* enter(View<Unit> name)
    {
        const auto found = unseen(sections, name);
        if (found == sections.end())
            return nullptr;
        found->found = true;
        noteUnseen();
        return &*found;
    }

    // False when a header whose "[" is followed by rest, the units read after it, is not that of
    // an asked section not seen yet; true also when rest shows too little to tell. Most other
    // headers are told apart by their first two units alone.
    template <class Unit> bool mayAwait(View<Unit> rest) const
    {
        if (rest.size() >= 2 && isNameUnit(rest[0]) && isNameUnit(rest[1]) &&
            !m_unseenStarts.test(start(rest[0], rest[1])))
            return false;
        const auto end = std::find_if(rest.begin(), rest.end(), [](Unit unit) {
            return unit == Unit(']') || isLineEnd(unit);
        });
        if (end == rest.end())
            return true;
        const auto name = sectionName(rest.substr(0, static_cast<std::size_t>(end - rest.begin())));
        return unseen(sections, name) != sections.end();
    }

    // True when every asked section has been seen.
    bool allSectionsSeen() const
    {
        return std::all_of(sections.begin(), sections.end(),
                           [](const SectionSlot& s) { return s.found; });
    }

    // Marks the section's keys of that name that have not been seen yet as seen, and calls
    // found with each; a key may be asked for more than once.
    template <class Unit, class Found>
    void see(const SectionSlot& section, View<Unit> name, Found&& found)
    {
        for (const auto index : section.keys) {
            if (!keys[index].found && sameName(name, keys[index].key)) {
                keys[index].found = true;
                found(keys[index]);
            }
        }
    }

    std::vector<SectionSlot> sections;
    std::vector<KeySlot> keys;

private:
    template <class Sections, class Unit> static auto unseen(Sections& all, View<Unit> name)
    {
        return std::find_if(all.begin(), all.end(), [&](const SectionSlot& s) {
            return !s.found && sameName(name, s.name);
        });
    }

    // A unit that can neither end a section name nor be trimmed from it.
    template <class Unit> static bool isNameUnit(Unit unit)
    {
        return !isBlank(unit) && !isLineEnd(unit) && unit != Unit(']');
    }

    // Names that start alike in their first two units, either case, share the start's number.
    static constexpr std::size_t StartCount = 32 * 32;
    template <class Unit> static std::size_t start(Unit first, Unit second)
    {
        return lowerAscii(code(first)) % 32 * 32 + lowerAscii(code(second)) % 32;
    }

    void noteUnseen()
    {
        m_unseenStarts.reset();
        for (const SectionSlot& section : sections) {
            const std::string_view name = section.name;
            if (!section.found && name.size() >= 2 && isNameUnit(name[0]) && isNameUnit(name[1]))
                m_unseenStarts.set(start(name[0], name[1]));
        }
    }

    std::bitset<StartCount> m_unseenStarts;
};

// Repeated assignments to one key collapsed to one: the place of the first, the value of the
// last, as writing them one after the other would leave the file.
std::vector<IniAssignment> collapsed(std::span<const IniAssignment> assignments);

} // namespace tarvilo::ini
