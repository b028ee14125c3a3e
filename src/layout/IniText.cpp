/*
 * Looks up, rewrites and lists the settings of an INI text held in memory, whether its bytes are
 * read singly or as UTF-16. The three functions that take a whole text go through onText, which
 * splits off the byte-order mark and hands over a view of bytes or of UTF-16 units; the templates
 * below then work on either. LineReader cuts that view into lines and parseLine classifies them.
 * For reading and updating, Index records where the asked keys stand, and updated copies the text
 * around those places.
 */
#include "IniText.h"

#include <algorithm>
#include <cstring>

namespace tarvilo {
namespace {

template <class Unit> using View = std::basic_string_view<Unit>;

template <class Unit> constexpr char32_t code(Unit unit)
{
    // A plain char may be signed: the byte 0xE9 would turn into 0xFFFFFFE9 if it were not made
    // unsigned first.
    if constexpr (sizeof(Unit) == 1)
        return static_cast<unsigned char>(unit);
    else
        return unit;
}

constexpr char32_t lowerAscii(char32_t c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

template <class Unit> bool sameName(View<Unit> a, std::string_view b)
{
    // The sizes are compared first because std::equal takes only the start of b and would read
    // past its end. Case is ignored for A to Z alone.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](Unit x, char y) {
               return lowerAscii(code(x)) == lowerAscii(code(y));
           });
}

template <class Unit> constexpr bool isBlank(Unit unit)
{
    return unit == Unit(' ') || unit == Unit('\t');
}

template <class Unit> View<Unit> trimmed(View<Unit> text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The narrow form of a name or value; characters outside ASCII cannot match anything the layout
// asks for, so in UTF-16 they become '?'.
template <class Unit> std::string narrow(View<Unit> text)
{
    std::string result(text.size(), '?');
    std::transform(text.begin(), text.end(), result.begin(), [](Unit unit) {
        return code(unit) < (sizeof(Unit) == 1 ? 0x100U : 0x80U) ? static_cast<char>(unit) : '?';
    });
    return result;
}

template <class Unit> std::basic_string<Unit> widen(std::string_view text)
{
    return {text.begin(), text.end()};
}

template <class Unit> std::string valueText(View<Unit> raw)
{
    auto value = trimmed(raw);
    // One pair of equal quotes is removed, and only after trimming: blanks inside the quotes
    // survive, while a lone quote stays part of the value. The length limit applies after that,
    // without the quotes.
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == Unit('"') || value.front() == Unit('\'')))
        value = value.substr(1, value.size() - 2);
    return narrow(value.substr(0, MaxIniValueLength));
}

struct Line
{
    std::size_t begin = 0; // first unit of the line
    std::size_t end = 0;   // end of its text, before CR LF or LF
    std::size_t next = 0;  // first unit of the following line
};

// Walks through the text line by line. Between calls m_pos is at the start of the next unread
// line, which nextHeader relies on when it looks backwards. The reader holds a view, so the text
// must outlive it.
template <class Unit> class LineReader
{
public:
    explicit LineReader(View<Unit> text) : m_text(text) {}

    bool next(Line& line)
    {
        if (m_pos >= m_text.size())
            return false;
        const Unit* start = m_text.data() + m_pos;
        const Unit* lf = std::char_traits<Unit>::find(start, m_text.size() - m_pos, Unit('\n'));
        line.begin = m_pos;
        if (!lf) {
            line.end = line.next = m_text.size();
        } else {
            const auto at = static_cast<std::size_t>(lf - m_text.data());
            line.next = at + 1;
            // A CR belongs to the line break only directly before the LF; the test at > m_pos
            // keeps an empty line from looking at the unit before its start.
            line.end = at > m_pos && m_text[at - 1] == Unit('\r') ? at - 1 : at;
        }
        m_pos = line.next;
        return true;
    }

    // Like next, but passes over every line that is no section header: headers are found by
    // their "[" alone, so that large stretches of other settings cost no more than a search.
    bool nextHeader(Line& line)
    {
        for (auto from = m_pos; from < m_text.size();) {
            const Unit* bracket =
                std::char_traits<Unit>::find(m_text.data() + from, m_text.size() - from, Unit('['));
            if (!bracket)
                break;
            const auto at = static_cast<std::size_t>(bracket - m_text.data());
            auto start = at;
            // Steps back over the indentation. If that reaches m_pos or an LF, the bracket is the
            // first thing on its line; in "a=[x]" it stops at the "=" and the search goes on
            // behind the bracket.
            while (start > m_pos && isBlank(m_text[start - 1]))
                --start;
            if (start == m_pos || m_text[start - 1] == Unit('\n')) {
                m_pos = start;
                return next(line);
            }
            from = at + 1;
        }
        m_pos = m_text.size();
        return false;
    }

private:
    View<Unit> m_text;
    std::size_t m_pos = 0;
};

enum class LineKind { Empty, Section, Key, Other };

template <class Unit> struct ParsedLine
{
    LineKind kind = LineKind::Other;
    View<Unit> name;
    View<Unit> rawValue;        // everything after the first "="
    std::size_t valueStart = 0; // after the "=" and the blanks that follow it
};

template <class Unit> ParsedLine<Unit> parseLine(View<Unit> text, const Line& line)
{
    const auto content = text.substr(line.begin, line.end - line.begin);
    ParsedLine<Unit> parsed;
    const auto first = std::find_if_not(content.begin(), content.end(), isBlank<Unit>);
    if (first == content.end()) {
        parsed.kind = LineKind::Empty;
        return parsed;
    }
    const auto offset = static_cast<std::size_t>(first - content.begin());
    if (*first == Unit('[')) {
        const auto body = content.substr(offset + 1);
        parsed.kind = LineKind::Section;
        // Without a "]" find returns npos and substr takes the rest of the line, so "[abc" names
        // the section abc.
        parsed.name = trimmed(body.substr(0, body.find(Unit(']'))));
        return parsed;
    }
    const auto equals = content.find(Unit('='), offset);
    // A comment, or text without "=", keeps the kind Other. Only ";" marks a comment here.
    if (*first == Unit(';') || equals == View<Unit>::npos)
        return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = trimmed(content.substr(offset, equals - offset));
    parsed.rawValue = content.substr(equals + 1);
    const auto valueOffset = static_cast<std::size_t>(
        std::find_if_not(parsed.rawValue.begin(), parsed.rawValue.end(), isBlank<Unit>) -
        parsed.rawValue.begin());
    // Turned into a position in the whole text: for "key = 5" on a line beginning at 20 this is 20
    // + 4 + 1 + 1 = 26, where the 5 stands. With nothing but blanks after the "=" it equals
    // line.end.
    parsed.valueStart = line.begin + equals + 1 + valueOffset;
    return parsed;
}

// Where the asked sections and keys stand: the first occurrence of each section, and the first
// occurrence of each key inside it.
struct KeySlot
{
    // A view into the caller's key, which must outlive the slot. valueStart to valueEnd is the
    // stretch to overwrite, with quotes and trailing blanks; value is the cleaned text.
    std::string_view key;
    bool found = false;
    std::size_t valueStart = 0;
    std::size_t valueEnd = 0;
    std::string value;
};

struct SectionSlot
{
    std::string_view name;
    std::vector<std::size_t> keys; // indices into the key slots
    bool found = false;
    std::size_t insertAt = 0; // after the section's last non-empty line
};

// Slot i of keys belongs to the i-th asked item, an order that ReadIniValues and updated rely on.
// Sections are merged without regard to case and point to their keys by index, since references
// would break when the vector grows.
struct Index
{
    std::vector<SectionSlot> sections;
    std::vector<KeySlot> keys;

    template <class Keys> explicit Index(const Keys& asked)
    {
        for (const auto& item : asked) {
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
    }

    // Fills the slots in one pass. With stopWhenComplete the pass ends at the header that closes
    // the last outstanding section, as later occurrences do not count anyway.
    template <class Unit> void locate(View<Unit> text, bool stopWhenComplete)
    {
        LineReader<Unit> reader(text);
        SectionSlot* current = nullptr;
        std::size_t closed = 0;
        Line line;
        // Outside the asked sections only the next header matters.
        while (current ? reader.next(line) : reader.nextHeader(line)) {
            const auto parsed = parseLine(text, line);
            if (parsed.kind == LineKind::Section) {
                if (current && ++closed == sections.size() && stopWhenComplete)
                    return;
                // A section already found is not returned again, so current becomes null at its
                // repetition and the lines there are skipped.
                current = find(parsed.name);
                if (current) {
                    current->found = true;
                    current->insertAt = line.next;
                }
                continue;
            }
            if (!current || parsed.kind == LineKind::Empty)
                continue;
            // Empty lines do not move the insertion point, so new keys join the section's last
            // line and the blank lines before the next header stay below them.
            current->insertAt = line.next;
            if (parsed.kind == LineKind::Key)
                record(*current, parsed, line);
        }
    }

private:
    template <class Unit> SectionSlot* find(View<Unit> name)
    {
        const auto found =
            std::find_if(sections.begin(), sections.end(),
                         [&](const SectionSlot& s) { return !s.found && sameName(name, s.name); });
        return found == sections.end() ? nullptr : &*found;
    }

    template <class Unit>
    void record(SectionSlot& section, const ParsedLine<Unit>& parsed, const Line& line)
    {
        // The loop goes on after a match, because the same key may have been asked for more than
        // once and each slot needs the value.
        for (const auto index : section.keys) {
            auto& slot = keys[index];
            if (!slot.found && sameName(parsed.name, slot.key)) {
                slot.found = true;
                slot.valueStart = parsed.valueStart;
                slot.valueEnd = line.end;
                slot.value = valueText(parsed.rawValue);
            }
        }
    }
};

// Collapses repeated assignments to one key: the place of the first, the value of the last, as
// writing them one after the other would leave the file.
std::vector<IniAssignment> collapsed(std::span<const IniAssignment> assignments)
{
    std::vector<IniAssignment> result;
    for (const auto& assignment : assignments) {
        auto same = std::find_if(result.begin(), result.end(), [&](const IniAssignment& a) {
            return sameName<char>(a.section, assignment.section) &&
                   sameName<char>(a.key, assignment.key);
        });
        if (same == result.end())
            result.push_back(assignment);
        else
            same->value = assignment.value;
    }
    return result;
}

template <class Unit> std::basic_string<Unit> lineBreakOf(View<Unit> text)
{
    const auto lf = text.find(Unit('\n'));
    if (lf != View<Unit>::npos && (lf == 0 || text[lf - 1] != Unit('\r')))
        return widen<Unit>("\n");
    return widen<Unit>("\r\n");
}

// The updated text, behind prefix.
template <class Unit>
std::basic_string<Unit> updated(View<Unit> text, std::span<const IniAssignment> asked,
                                std::basic_string<Unit> out)
{
    // Without this step two slots could name the same place and produce two edits for it. The
    // index views the names held in assignments, so that vector has to stay alive beside it.
    const auto assignments = collapsed(asked);
    Index index(assignments);
    index.locate(text, false);

    const auto lineBreak = lineBreakOf(text);
    auto keyLine = [&](std::size_t k) {
        return widen<Unit>(assignments[k].key) + Unit('=') + widen<Unit>(assignments[k].value) +
               lineBreak;
    };

    // Replaces the stretch between the two positions by text; equal positions mean a pure
    // insertion. freshLine asks for a line break first where the output so far does not end in
    // one.
    struct Edit
    {
        std::size_t from;
        std::size_t to;
        std::basic_string<Unit> text;
        bool freshLine;
    };
    std::vector<Edit> edits;
    std::basic_string<Unit> appended;
    for (const auto& section : index.sections) {
        std::basic_string<Unit> added;
        for (const auto k : section.keys) {
            const auto& slot = index.keys[k];
            if (slot.found)
                edits.push_back(
                    {slot.valueStart, slot.valueEnd, widen<Unit>(assignments[k].value), false});
            else
                added += keyLine(k);
        }
        if (section.found && !added.empty())
            edits.push_back({section.insertAt, section.insertAt, std::move(added), true});
        else if (!section.found)
            appended += Unit('[') + widen<Unit>(section.name) + Unit(']') + lineBreak + added;
    }
    // Edits arise in the order asked, but copying needs them in text order. Stability matters at
    // equal positions: if the text is "[s]\na=" and a and b are set, the value of a and the new
    // line of b both go to 6, and the value must come first.
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& a, const Edit& b) { return a.from < b.from; });

    std::size_t extra = appended.size() + lineBreak.size();
    for (const auto& edit : edits)
        extra += edit.text.size() + lineBreak.size();
    out.reserve(out.size() + text.size() + extra);
    const auto prefixSize = out.size();
    auto startLine = [&] {
        // A CR at the end is text of the last line: a lone LF would pair with it and cut it off.
        if (out.size() > prefixSize && out.back() != Unit('\n'))
            out += out.back() == Unit('\r') ? widen<Unit>("\r\n") : lineBreak;
    };
    std::size_t copied = 0;
    for (const auto& edit : edits) {
        out.append(text.substr(copied, edit.from - copied));
        if (edit.freshLine)
            startLine();
        out += edit.text;
        copied = edit.to;
    }
    out.append(text.substr(copied));
    if (!appended.empty()) {
        startLine();
        out += appended;
    }
    return out;
}

template <class Unit> void scan(View<Unit> text, const std::function<void(const IniLine&)>& visit)
{
    LineReader<Unit> reader(text);
    Line line;
    std::size_t number = 0;
    std::string section;
    while (reader.next(line)) {
        // Empty, comment and other lines are counted though not reported, so number is the line's
        // place in the text, from 1. Unlike Index, the scan reports repeated sections and keys
        // too.
        ++number;
        const auto parsed = parseLine(text, line);
        if (parsed.kind == LineKind::Section) {
            section = narrow(parsed.name);
            visit({IniLine::Kind::Section, number, section, {}, {}});
        } else if (parsed.kind == LineKind::Key) {
            visit({IniLine::Kind::Key, number, narrow(parsed.name), valueText(parsed.rawValue),
                   section});
        }
    }
}

// The byte-order mark decides how the rest of the bytes is read; an odd byte at the end of a
// UTF-16 text is no character and is carried along unchanged.
struct Framing
{
    enum class Encoding { Bytes, Utf16LE, Utf16BE } encoding = Encoding::Bytes;
    std::string_view bom;
    std::string_view body;
    std::string_view oddTail;
};

Framing frame(std::string_view bytes)
{
    auto startsWith = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    Framing f;
    if (startsWith("\xEF\xBB\xBF")) {
        f.bom = bytes.substr(0, 3);
    } else if (startsWith("\xFF\xFE")) {
        f.encoding = Framing::Encoding::Utf16LE;
        f.bom = bytes.substr(0, 2);
    } else if (startsWith("\xFE\xFF")) {
        f.encoding = Framing::Encoding::Utf16BE;
        f.bom = bytes.substr(0, 2);
    }
    f.body = bytes.substr(f.bom.size());
    // FF FE 41 00 42 gives the body 41 00 and the odd tail 42, so decode16 can rely on an even
    // size.
    if (f.encoding != Framing::Encoding::Bytes && f.body.size() % 2 != 0) {
        f.oddTail = f.body.substr(f.body.size() - 1);
        f.body.remove_suffix(1);
    }
    return f;
}

std::u16string decode16(std::string_view body, bool bigEndian)
{
    std::u16string text(body.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto first = static_cast<unsigned char>(body[2 * i]);
        const auto second = static_cast<unsigned char>(body[2 * i + 1]);
        text[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return text;
}

void encode16(std::u16string_view text, bool bigEndian, std::string& out)
{
    for (const char16_t unit : text) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
}

// Runs the operation on the text in its own encoding.
template <class Operation> decltype(auto) onText(std::string_view bytes, Operation&& operation)
{
    const auto f = frame(bytes);
    if (f.encoding == Framing::Encoding::Bytes)
        return operation(f, View<char>(f.body));
    // The decoded text lives only until this function returns, so an operation must return
    // something of its own, not a view into it. Both calls must also yield the same type for
    // decltype(auto).
    const auto text = decode16(f.body, f.encoding == Framing::Encoding::Utf16BE);
    return operation(f, View<char16_t>(text));
}

} // namespace

bool SameIniName(std::string_view a, std::string_view b)
{
    return sameName<char>(a, b);
}

std::vector<std::optional<std::string>> ReadIniValues(std::string_view text,
                                                      std::span<const IniKey> keys)
{
    return onText(text, [&](const Framing&, auto body) {
        Index index(keys);
        index.locate(body, true);
        std::vector<std::optional<std::string>> values;
        values.reserve(keys.size());
        // A key that is present with nothing after the "=" gives an empty string; only a missing
        // one gives nullopt.
        for (auto& slot : index.keys)
            values.push_back(slot.found ? std::optional(std::move(slot.value)) : std::nullopt);
        return values;
    });
}

std::string UpdateIniText(std::string_view text, std::span<const IniAssignment> assignments)
{
    return onText(text, [&](const Framing& f, auto body) {
        if constexpr (sizeof(typename decltype(body)::value_type) == 1) {
            return updated(body, assignments, std::string(f.bom));
        } else {
            // The mark is a matter of bytes and is put in front only after the update; single-byte
            // text can take it along as prefix at once.
            const auto result = updated(body, assignments, {});
            std::string out(f.bom);
            out.reserve(f.bom.size() + 2 * result.size() + f.oddTail.size());
            encode16(result, f.encoding == Framing::Encoding::Utf16BE, out);
            out += f.oddTail;
            return out;
        }
    });
}

void ScanIni(std::string_view text, const std::function<void(const IniLine&)>& visit)
{
    onText(text, [&](const Framing&, auto body) { scan(body, visit); });
}

} // namespace tarvilo
