// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the INI reader and updater. An input is the file text, optionally followed by
// "@@ASSIGN@@" and records of five bytes (which key, then the value as 32-bit little endian);
// without that marker all 76 layout keys are set to values derived from the text. Every result
// is checked against IniOracle and against properties that hold whatever the finer rules are.

#include "IniOracle.h"
#include "layout/LayoutFile.h"
#include "layout/SkinElements.h"
#include "layout/ini/IniInteger.h"
#include "layout/ini/IniText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tarvilo::fuzz::IniOracle;
using tarvilo::fuzz::OracleAssignment;

// Looked for from the end of the input, so a text that itself contains the marker still splits at
// the last one, and the earlier ones stay part of the text.
constexpr std::string_view AssignMarker = "@@ASSIGN@@";
constexpr std::size_t RecordSize = 5;
constexpr std::size_t LayoutKeyCount = tarvilo::StoredElementCount * tarvilo::LayoutKeys.size();

// Ends by abort, not by a return value or an exception: libFuzzer counts the SIGABRT as a finding,
// and the handler in FuzzDriver.cpp saves the input on it.
[[noreturn]] void violation(const std::string& what)
{
    std::fprintf(stderr, "fuzz_ini: %s\n", what.c_str());
    std::abort();
}

// The message is built before the call even when the check holds, so whatever a caller puts into
// it must be valid in both cases. A caller may rely on the condition afterwards, because a failed
// check does not return.
void require(bool holds, const std::string& what)
{
    if (!holds)
        violation(what);
}

// One key to set. The names are owned strings because an upper-case spelling made by upper() is
// stored nowhere else.
struct Planned
{
    std::string section;
    std::string key;
    std::int32_t value;
};

std::string upper(std::string_view name)
{
    std::string result(name);
    // The detour through unsigned char is needed because toupper is undefined for negative values,
    // which bytes from 0x80 up have where char is signed.
    for (auto& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// Layout key number index (file order, then "x", "y", "cx", "cy"), spelt as the flags say.
Planned layoutKey(std::size_t index, unsigned spelling, std::int32_t value)
{
    // The index must be below LayoutKeyCount. With four keys per element, index 5 is the second
    // element (5 / 4 = 1) and its "y" (5 % 4 = 1). Bit 0 of the spelling puts the section in upper
    // case, bit 1 the key.
    const auto section = tarvilo::FileOrder()[index / tarvilo::LayoutKeys.size()]->Section;
    const auto key = tarvilo::LayoutKeys[index % tarvilo::LayoutKeys.size()];
    return {(spelling & 1) ? upper(section) : std::string(section),
            (spelling & 2) ? upper(key) : std::string(key), value};
}

// Scatters neighbouring numbers over all 64 bits, so that hash + 0, hash + 1 and so on give
// unrelated values. It is a pure function with wrapping unsigned arithmetic, so a saved input
// gives the same values when it is replayed.
std::uint64_t mixed(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Keeps the low 32 bits as two's complement: 0xFFFFFFFF becomes -1 and 0x80000000 becomes
// -2147483648, so the whole range of the type can occur.
std::int32_t int32From(std::uint64_t bits)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFU));
}

// Splits the input into the file text and the keys to set. The text is handed back as a view into
// the input, whose bytes must therefore outlive it.
std::vector<Planned> plan(std::string_view input, std::string_view& text)
{
    std::vector<Planned> planned;
    const auto marker = input.rfind(AssignMarker);
    if (marker == std::string_view::npos) {
        text = input;
        // The values depend on every byte of the text and on nothing else, so that a failure can
        // be repeated from the input alone.
        std::uint64_t hash = 0xCBF29CE484222325ULL;
        for (const char c : input)
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
        for (std::size_t i = 0; i < LayoutKeyCount; ++i)
            planned.push_back(layoutKey(i, 0, int32From(mixed(hash + i))));
        return planned;
    }
    text = input.substr(0, marker);
    const auto records = input.substr(marker + AssignMarker.size());
    // The last record may be short: its missing value bytes count as zero, so a lone selector byte
    // sets its key to 0. Nothing after the marker means an empty plan, and the update is then
    // checked with no assignments.
    for (std::size_t at = 0; at < records.size(); at += RecordSize) {
        const auto selector = static_cast<unsigned char>(records[at]);
        std::uint32_t bits = 0;
        for (std::size_t b = 1; b < RecordSize && at + b < records.size(); ++b)
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(records[at + b]))
                    << (8 * (b - 1));
        // With 76 keys, selector 180 means key 28 (180 % 76) in spelling 2 (180 / 76), which is an
        // upper-case key name. The same key can come up in several records, also in different
        // spellings.
        planned.push_back(
            layoutKey(selector % LayoutKeyCount, selector / LayoutKeyCount % 4, int32From(bits)));
    }
    return planned;
}

std::string quoted(std::string_view text)
{
    std::string result = "\"";
    // The limit counts bytes of the text before escaping, so the output can be up to four times as
    // long.
    for (const char c : text.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        // Backslash and quote are escaped as well, so that an escape in the message cannot be
        // mistaken for text of the file.
        if (u >= 0x20 && u < 0x7F && c != '\\' && c != '"') {
            result += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", u);
            result += escape;
        }
    }
    return result + (text.size() > 200 ? "\"..." : "\"");
}

void checkReaders(std::string_view text, const IniOracle& oracle,
                  const std::vector<Planned>& planned)
{
    // All layout keys are asked for in the table's own spelling, then the planned ones in theirs.
    // A key may thus be asked for twice in one call, and each request must get its answer.
    std::vector<tarvilo::IniKey> keys;
    for (std::size_t i = 0; i < LayoutKeyCount; ++i) {
        const auto* element = tarvilo::FileOrder()[i / tarvilo::LayoutKeys.size()];
        keys.push_back({element->Section, tarvilo::LayoutKeys[i % tarvilo::LayoutKeys.size()]});
    }
    for (const auto& p : planned)
        keys.push_back({p.section, p.key});
    const auto values = tarvilo::ReadIniValues(text, keys);
    require(values.size() == keys.size(), "ReadIniValues gave a wrong number of values");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto expected = oracle.value(keys[i].section, keys[i].key);
        // A missing key and a key with an empty value are different results here; the message
        // shows them as nothing and as a pair of quotes.
        require(values[i] == expected,
                "ReadIniValues [" + std::string(keys[i].section) + "] " + std::string(keys[i].key) +
                    " gave " + (values[i] ? quoted(*values[i]) : "nothing") + ", the model " +
                    (expected ? quoted(*expected) : "nothing"));
    }

    std::vector<IniOracle::Entry> scanned;
    tarvilo::ScanIni(text, [&](const tarvilo::IniLine& line) {
        scanned.push_back({line.kind == tarvilo::IniLine::Kind::Section, line.number, line.name,
                           line.value, line.section});
    });
    const auto expected = oracle.entries();
    // The counts are compared first, because the loop below indexes both lists by the same number.
    require(scanned.size() == expected.size(),
            "ScanIni reported " + std::to_string(scanned.size()) + " lines, the model " +
                std::to_string(expected.size()));
    for (std::size_t i = 0; i < scanned.size(); ++i)
        require(scanned[i] == expected[i],
                "ScanIni differs from the model at line " + std::to_string(expected[i].number));
}

// Every line of the original is in the result, in order and with its bytes, except that a
// replaced key line keeps only its text up to the value and the last line may gain a line break;
// every other line of the result is one added header or key line per missing section or key.
void checkLinesSurvive(const IniOracle& before, const IniOracle& after,
                       const std::vector<OracleAssignment>& slots)
{
    const auto& original = before.lines();
    const auto& result = after.lines();
    // The new value for each line of the original, by line index; empty where the line must stay
    // as it is.
    std::vector<std::optional<std::string>> replaced(original.size());
    std::vector<std::u32string> additions;
    // Expects one slot per key, as IniOracle::collapsed gives them: a missing key listed twice
    // would be demanded twice in the result.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& slot = slots[i];
        if (const auto line = before.keyLine(slot.section, slot.key))
            replaced[*line] = slot.value;
        else
            additions.push_back(IniOracle::widened(slot.key + "=" + slot.value));
        // Several missing keys may share a missing section, but its header is added once, so only
        // the first slot that names the section, by sameName, asks for it.
        bool firstOfSection = true;
        for (std::size_t j = 0; j < i; ++j)
            firstOfSection = firstOfSection && !IniOracle::sameName(slots[j].section, slot.section);
        if (firstOfSection && !before.headerLine(slot.section))
            additions.push_back(IniOracle::widened("[" + slot.section + "]"));
    }

    auto content = [](const IniOracle& text, const IniOracle::Line& line) {
        return std::u32string_view(text.units()).substr(line.begin, line.end - line.begin);
    };
    auto lineEnd = [](const IniOracle& text, const IniOracle::Line& line) {
        return std::u32string_view(text.units()).substr(line.end, line.next - line.end);
    };
    const auto addedLineEnd = before.lineBreak();
    // The first line of the result not yet accounted for. It only moves forward, which is what
    // proves that the original lines keep their order.
    std::size_t next = 0;
    auto takeAddition = [&] {
        const auto& line = result[next];
        const auto where = "line " + std::to_string(next + 1) + " of the result";
        // An added lone CR before a line of a LF alone would swallow it, so it becomes CR LF.
        const auto end = lineEnd(after, line);
        const bool beforeLf = next + 1 < result.size() && after.units()[line.next] == U'\n';
        require(end == addedLineEnd || (addedLineEnd == U"\r" && end == U"\r\n" && beforeLf),
                where + " ends unlike the first line");
        // Each expected addition is used up by one line, so a header or key added twice fails the
        // second time. The place of an addition is not judged here but by the comparison with the
        // model in checkUpdate.
        const auto added = std::find(additions.begin(), additions.end(), content(after, line));
        require(added != additions.end(), where + " is neither kept nor added: " +
                                              quoted(after.narrow(content(after, line))));
        additions.erase(added);
        ++next;
    };
    for (std::size_t i = 0; i < original.size(); ++i) {
        const auto& line = original[i];
        std::u32string expected(content(before, line));
        // For "x=1" set to 20, the text before valueStart is "x=", so "x=20" is expected; whatever
        // followed the old value is not.
        if (replaced[i])
            expected =
                expected.substr(0, line.valueStart - line.begin) + IniOracle::widened(*replaced[i]);
        // A result line that is not the expected original must be an addition. The loop ends
        // because takeAddition either uses up one of the finite additions or aborts.
        for (;;) {
            require(next < result.size(),
                    "line " + std::to_string(i + 1) + " of the original is lost");
            const auto end = lineEnd(after, result[next]);
            // A last line without a break may gain one.
            const bool lastLine = line.next == line.end;
            const bool endKept = end == lineEnd(before, line) || (lastLine && end == addedLineEnd);
            if (endKept && content(after, result[next]) == expected) {
                ++next;
                break;
            }
            takeAddition();
        }
    }
    // Whatever follows the last original line must be additions too.
    while (next < result.size())
        takeAddition();
    require(additions.empty(), "a missing key or section was not added");
}

void checkUpdate(std::string_view text, const IniOracle& oracle,
                 const std::vector<Planned>& planned)
{
    std::vector<tarvilo::IniAssignment> assignments;
    std::vector<OracleAssignment> modelAssignments;
    for (const auto& p : planned) {
        const auto value = std::to_string(p.value);
        require(tarvilo::FormatIniInteger(p.value) == value,
                "FormatIniInteger(" + value + ") gave " + tarvilo::FormatIniInteger(p.value));
        assignments.push_back({p.section, p.key, value});
        modelAssignments.push_back({p.section, p.key, value});
    }
    const auto out = tarvilo::UpdateIniText(text, assignments);
    const IniOracle after(out);
    // Checked apart from the lines, since checkLinesSurvive looks only at lines and their breaks.
    require(after.bom() == oracle.bom(), "the byte-order mark changed");

    // Each key reads back as the last value set for it.
    const auto slots = IniOracle::collapsed(modelAssignments);
    std::vector<tarvilo::IniKey> keys;
    for (const auto& slot : slots)
        keys.push_back({slot.section, slot.key});
    const auto values = tarvilo::ReadIniValues(out, keys);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& slot = slots[i];
        const auto& read = values[i];
        const auto where = "[" + slot.section + "] " + slot.key + " written as " + slot.value;
        require(read == slot.value, where + " reads back as " + (read ? quoted(*read) : "nothing"));
        // The documented range of the integer reader ends at a magnitude of 2147483647.
        const auto number = tarvilo::ParseIniInteger(*read);
        // The one 32-bit value whose magnitude, 2147483648, lies outside that range; all others
        // must survive the way to text and back.
        if (slot.value == "-2147483648")
            require(!number, where + " converts although its magnitude is out of range");
        else
            require(number && std::to_string(*number) == slot.value,
                    where + " converts to " + (number ? std::to_string(*number) : "nothing"));
    }

    checkLinesSurvive(oracle, after, slots);
    // By now every key exists, so a second pass may only replace values with themselves; a
    // repeated header, key or line break would show here.
    require(tarvilo::UpdateIniText(out, assignments) == out,
            "a second update with the same values changed the text");
    // The strictest check comes last, so that a broken property is reported by its own message
    // before the general difference from the model.
    const auto expected = oracle.updated(modelAssignments);
    require(out == expected, "UpdateIniText differs from the model:\n  input  " + quoted(text) +
                                 "\n  result " + quoted(out) + "\n  model  " + quoted(expected));
}

void checkPieces(std::string_view text, const std::vector<Planned>& planned)
{
    // Between 1 and 13, never zero, and derived from the text's length so that a replay cuts the
    // same way. Small pieces make line breaks, names and multi-byte characters fall across the
    // borders.
    const std::size_t piece = 1 + mixed(text.size()) % 13;
    std::vector<tarvilo::IniAssignment> assignments;
    std::vector<tarvilo::IniKey> keys;
    for (const auto& p : planned) {
        assignments.push_back({p.section, p.key, std::to_string(p.value)});
        keys.push_back({p.section, p.key});
    }
    tarvilo::TextSource reading(text, piece);
    // The whole-text functions serve as the reference; checkReaders and checkUpdate have already
    // compared them with the model.
    require(tarvilo::ReadIniValues(reading, keys) == tarvilo::ReadIniValues(text, keys),
            "reading in pieces of " + std::to_string(piece) + " differs");
    tarvilo::TextSource updating(text, piece);
    tarvilo::TextSink sink;
    tarvilo::UpdateIni(updating, sink, assignments);
    require(sink.text() == tarvilo::UpdateIniText(text, assignments),
            "updating in pieces of " + std::to_string(piece) + " differs");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view text;
    // Must come first: it sets the text that the model and all three checks work on.
    const auto planned = plan(input, text);
    const IniOracle oracle(text);
    checkReaders(text, oracle, planned);
    checkUpdate(text, oracle, planned);
    checkPieces(text, planned);
    return 0;
}
