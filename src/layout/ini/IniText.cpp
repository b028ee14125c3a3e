// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/IniText.h"

#include "layout/ini/IniAsked.h"
#include "layout/ini/IniEncoding.h"
#include "layout/ini/IniLines.h"
#include "layout/ini/IniUpdater.h"

namespace tarvilo {
namespace {

using namespace ini;

// Carries out the public INI calls: looking up values, listing headers and keys, and setting keys.
// Each call on a source builds a Decoder, which reads the byte-order mark at once. For reading and
// scanning, inUnits then picks the code unit type, and a LineStream with parseLine delivers the
// lines; an update passes the decoder on to updateText. The forms taking a string wrap it in a
// TextSource and run the same path.
template <class Unit> void readValues(Decoder& decoder, Asked& asked)
{
    LineStream<Unit> lines(decoder);
    const SectionSlot* current = nullptr;
    std::size_t closed = 0;
    Line<Unit> line;
    const auto awaited = [&asked](View<Unit> rest) { return asked.mayAwait(rest); };
    const auto ignore = [](View<Unit>) {};
    // Outside an asked section only headers matter, so nextHeader jumps between them; inside one,
    // each line is parsed. A key line is therefore reached only while current is set.
    while (current ? lines.next(line) : lines.nextHeader(line, awaited, ignore)) {
        const auto parsed = parseLine(line.content);
        if (parsed.kind == LineKind::Section) {
            // Nothing after the last asked section's first occurrence can matter.
            if (current && ++closed == asked.sections.size())
                return;
            current = asked.enter(parsed.name);
        } else if (parsed.kind == LineKind::Key) {
            asked.see(*current, parsed.name,
                      [&](KeySlot& slot) { slot.value = valueText(parsed.rawValue); });
        }
    }
}

// Visits repeated sections and keys too, not just first occurrences. The IniLine is a temporary,
// so visit must copy what it wants to keep.
template <class Unit> void scan(Decoder& decoder, const std::function<void(const IniLine&)>& visit)
{
    LineStream<Unit> lines(decoder);
    Line<Unit> line;
    std::size_t number = 0;
    std::string section;
    while (lines.next(line)) {
        // Empty and other lines count as well, so that the numbers match the text's lines.
        ++number;
        const auto parsed = parseLine(line.content);
        if (parsed.kind == LineKind::Section) {
            section = narrow(parsed.name);
            visit({IniLine::Kind::Section, number, section, {}, {}});
        } else if (parsed.kind == LineKind::Key) {
            visit({IniLine::Kind::Key, number, narrow(parsed.name), valueText(parsed.rawValue),
                   section});
        }
    }
}

} // namespace

bool SameIniName(std::string_view a, std::string_view b)
{
    return sameName<char>(a, b);
}

std::vector<std::optional<std::string>> ReadIniValues(ByteSource& source,
                                                      std::span<const IniKey> keys)
{
    Asked asked(keys);
    Decoder decoder(source);
    inUnits(decoder, [&]<class Unit>(Unit) { readValues<Unit>(decoder, asked); });
    std::vector<std::optional<std::string>> values;
    values.reserve(keys.size());
    // A key found with an empty value gives an empty string, which stays distinct from the nullopt
    // of a missing key.
    for (auto& slot : asked.keys)
        values.push_back(slot.found ? std::optional(std::move(slot.value)) : std::nullopt);
    return values;
}

std::vector<std::optional<std::string>> ReadIniValues(std::string_view text,
                                                      std::span<const IniKey> keys)
{
    TextSource source(text);
    return ReadIniValues(source, keys);
}

void UpdateIni(ByteSource& source, ByteSink& sink, std::span<const IniAssignment> assignments)
{
    const auto collapsedAssignments = collapsed(assignments);
    Decoder decoder(source);
    updateText(decoder, sink, collapsedAssignments);
}

// Uses the streaming update with both ends in memory; the sink's text is complete only once
// UpdateIni has returned.
std::string UpdateIniText(std::string_view text, std::span<const IniAssignment> assignments)
{
    TextSource source(text);
    TextSink sink;
    UpdateIni(source, sink, assignments);
    return std::move(sink.text());
}

void ScanIni(ByteSource& source, const std::function<void(const IniLine&)>& visit)
{
    Decoder decoder(source);
    inUnits(decoder, [&]<class Unit>(Unit) { scan<Unit>(decoder, visit); });
}

void ScanIni(std::string_view text, const std::function<void(const IniLine&)>& visit)
{
    TextSource source(text);
    ScanIni(source, visit);
}

} // namespace tarvilo
