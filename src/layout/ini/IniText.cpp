#include "layout/ini/IniText.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace tarvilo {
namespace {

template <class Unit> using View = std::basic_string_view<Unit>;

template <class Unit> using Text = std::basic_string<Unit>;

// Large enough that long stretches of other settings cost few system calls, small enough to keep
// memory flat; small texts get buffers of their own size.
constexpr std::size_t ChunkUnits = 512 * 1024;

constexpr std::size_t bufferUnits(std::size_t sizeHint)
{
    return sizeHint == 0 ? ChunkUnits : std::clamp<std::size_t>(sizeHint + 1, 256, ChunkUnits);
}

template <class Unit> constexpr char32_t code(Unit unit)
{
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

template <class Unit> Text<Unit> widen(std::string_view text)
{
    return {text.begin(), text.end()};
}

template <class Unit> std::string valueText(View<Unit> raw)
{
    auto value = trimmed(raw);
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == Unit('"') || value.front() == Unit('\'')))
        value = value.substr(1, value.size() - 2);
    return narrow(value.substr(0, MaxIniValueLength));
}

enum class Encoding { Bytes, Utf16LE, Utf16BE };

// Reads the byte-order mark, then hands out the rest of the text in code units. An odd byte at
// the end of a UTF-16 text is no character; it is kept aside so that it can be written back.
class Decoder
{
public:
    explicit Decoder(ByteSource& source) : m_source(source)
    {
        m_head.resize(3);
        std::size_t have = 0;
        while (have < m_head.size()) {
            const auto n = m_source.read(m_head.data() + have, m_head.size() - have);
            if (n == 0)
                break;
            have += n;
        }
        m_head.resize(have);
        const std::string_view head(m_head);
        if (head.starts_with("\xEF\xBB\xBF")) {
            m_bomSize = 3;
        } else if (head.starts_with("\xFF\xFE")) {
            m_encoding = Encoding::Utf16LE;
            m_bomSize = 2;
        } else if (head.starts_with("\xFE\xFF")) {
            m_encoding = Encoding::Utf16BE;
            m_bomSize = 2;
        }
        m_headPos = m_bomSize;
    }

    Encoding encoding() const { return m_encoding; }
    std::size_t sizeHint() const { return m_source.sizeHint(); }
    std::string_view bom() const { return std::string_view(m_head).substr(0, m_bomSize); }
    std::string_view oddTail() const { return m_oddTail; }

    // Fills units with up to count next code units; returns how many, 0 at the end.
    template <class Unit> std::size_t read(Unit* units, std::size_t count)
    {
        if constexpr (sizeof(Unit) == 1) {
            return readBytes(units, count);
        } else {
            m_bytes.resize(2 * count);
            std::size_t have = 0;
            if (m_pending) {
                m_bytes[have++] = *m_pending;
                m_pending.reset();
            }
            while (have < 2) {
                const auto n = readBytes(m_bytes.data() + have, m_bytes.size() - have);
                if (n == 0) {
                    if (have == 1)
                        m_oddTail.assign(1, m_bytes[0]);
                    return 0;
                }
                have += n;
            }
            if (have % 2 != 0)
                m_pending = m_bytes[--have];
            const bool bigEndian = m_encoding == Encoding::Utf16BE;
            for (std::size_t i = 0; i < have / 2; ++i) {
                const auto first = static_cast<unsigned char>(m_bytes[2 * i]);
                const auto second = static_cast<unsigned char>(m_bytes[2 * i + 1]);
                units[i] =
                    static_cast<Unit>(bigEndian ? (first << 8) | second : (second << 8) | first);
            }
            return have / 2;
        }
    }

private:
    std::size_t readBytes(char* bytes, std::size_t count)
    {
        if (m_headPos < m_head.size()) {
            const auto n = std::min(count, m_head.size() - m_headPos);
            std::copy_n(m_head.data() + m_headPos, n, bytes);
            m_headPos += n;
            return n;
        }
        return m_source.read(bytes, count);
    }

    ByteSource& m_source;
    Encoding m_encoding = Encoding::Bytes;
    std::string m_head;
    std::size_t m_bomSize = 0;
    std::size_t m_headPos = 0;
    std::string m_bytes;
    std::optional<char> m_pending;
    std::string m_oddTail;
};

template <class Unit> struct Line
{
    View<Unit> content;   // without its line break
    View<Unit> lineBreak; // CR LF, LF, or empty for the last line
};

// The lines of a text, read in pieces. Views handed out stay valid until the next call.
template <class Unit> class LineStream
{
public:
    explicit LineStream(Decoder& decoder)
        : m_decoder(decoder), m_buffer(bufferUnits(decoder.sizeHint()))
    {}

    bool next(Line<Unit>& line)
    {
        std::size_t scanned = 0;
        for (;;) {
            const Unit* start = m_buffer.data() + m_pos + scanned;
            const Unit* lf =
                std::char_traits<Unit>::find(start, m_end - m_pos - scanned, Unit('\n'));
            if (lf)
                return take(line, static_cast<std::size_t>(lf - m_buffer.data()));
            scanned = m_end - m_pos;
            if (!fill()) {
                if (m_pos == m_end)
                    return false;
                line = {view(m_pos, m_end), {}};
                m_pos = m_end;
                return true;
            }
        }
    }

    // Like next, but passes every line before the next section header to skipped, in pieces of
    // whole lines: headers are found by their "[" alone, so that long stretches of other
    // settings cost no more than a search.
    template <class Skip> bool nextHeader(Line<Unit>& line, Skip&& skipped)
    {
        std::size_t scanned = 0;
        for (;;) {
            const Unit* start = m_buffer.data() + m_pos + scanned;
            if (const Unit* bracket =
                    std::char_traits<Unit>::find(start, m_end - m_pos - scanned, Unit('['))) {
                const auto at = static_cast<std::size_t>(bracket - m_buffer.data());
                auto lineStart = at;
                while (lineStart > m_pos && isBlank(m_buffer[lineStart - 1]))
                    --lineStart;
                if (lineStart == m_pos || m_buffer[lineStart - 1] == Unit('\n')) {
                    skip(lineStart, skipped);
                    return next(line);
                }
                scanned = at + 1 - m_pos;
                continue;
            }
            // Whole lines can go; the unfinished last one may still turn out to be a header.
            // Only the part searched last can hold a line break: the rest is an unfinished line.
            const auto done = view(m_pos + scanned, m_end).rfind(Unit('\n'));
            if (done != View<Unit>::npos)
                skip(m_pos + scanned + done + 1, skipped);
            scanned = m_end - m_pos;
            if (!fill()) {
                skip(m_end, skipped);
                return false;
            }
        }
    }

    // The text's first line break, as far as the text has been read; CR LF where there is none.
    View<Unit> lineBreak() const { return m_lineBreak.empty() ? CrLf : View<Unit>(m_lineBreak); }

private:
    static constexpr Unit CrLfUnits[] = {Unit('\r'), Unit('\n')};
    static constexpr View<Unit> CrLf{CrLfUnits, 2};

    View<Unit> view(std::size_t from, std::size_t to) const
    {
        return View<Unit>(m_buffer.data() + from, to - from);
    }

    bool take(Line<Unit>& line, std::size_t lf)
    {
        const bool cr = lf > m_pos && m_buffer[lf - 1] == Unit('\r');
        line = {view(m_pos, cr ? lf - 1 : lf), view(cr ? lf - 1 : lf, lf + 1)};
        noteLineBreak(line.lineBreak);
        m_pos = lf + 1;
        return true;
    }

    template <class Skip> void skip(std::size_t to, Skip& skipped)
    {
        if (to == m_pos)
            return;
        const auto lines = view(m_pos, to);
        if (m_lineBreak.empty()) {
            const auto lf = lines.find(Unit('\n'));
            if (lf != View<Unit>::npos)
                noteLineBreak(lines.substr(lf > 0 && lines[lf - 1] == Unit('\r') ? lf - 1 : lf));
        }
        skipped(lines);
        m_pos = to;
    }

    void noteLineBreak(View<Unit> lineBreak)
    {
        if (m_lineBreak.empty())
            m_lineBreak = lineBreak.substr(0, lineBreak.front() == Unit('\r') ? 2 : 1);
    }

    // Makes room behind the unread units and reads more; false at the end of the text.
    bool fill()
    {
        if (m_pos > 0) {
            std::copy(m_buffer.data() + m_pos, m_buffer.data() + m_end, m_buffer.data());
            m_end -= m_pos;
            m_pos = 0;
        }
        if (m_end == m_buffer.size())
            m_buffer.grow(m_end);
        const auto n = m_decoder.read(m_buffer.data() + m_end, m_buffer.size() - m_end);
        m_end += n;
        return n > 0;
    }

    Decoder& m_decoder;
    // Uninitialised, unlike a string: a small file touches only the memory it is read into.
    class Buffer
    {
    public:
        explicit Buffer(std::size_t size)
            : m_size(size), m_units(std::make_unique_for_overwrite<Unit[]>(size))
        {}
        Unit* data() const { return m_units.get(); }
        std::size_t size() const { return m_size; }
        Unit operator[](std::size_t i) const { return m_units[i]; }
        void grow(std::size_t used)
        {
            auto units = std::make_unique_for_overwrite<Unit[]>(2 * m_size);
            std::copy_n(m_units.get(), used, units.get());
            m_units = std::move(units);
            m_size *= 2;
        }

    private:
        std::size_t m_size;
        std::unique_ptr<Unit[]> m_units;
    };

    Buffer m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    Text<Unit> m_lineBreak;
};

enum class LineKind { Empty, Section, Key, Other };

template <class Unit> struct ParsedLine
{
    LineKind kind = LineKind::Other;
    View<Unit> name;
    View<Unit> rawValue;         // everything after the first "="
    std::size_t valueOffset = 0; // after the "=" and the blanks that follow it
};

template <class Unit> ParsedLine<Unit> parseLine(View<Unit> content)
{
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
        parsed.name = trimmed(body.substr(0, body.find(Unit(']'))));
        return parsed;
    }
    const auto equals = content.find(Unit('='), offset);
    if (*first == Unit(';') || equals == View<Unit>::npos)
        return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = trimmed(content.substr(offset, equals - offset));
    parsed.rawValue = content.substr(equals + 1);
    parsed.valueOffset =
        equals + 1 +
        static_cast<std::size_t>(
            std::find_if_not(parsed.rawValue.begin(), parsed.rawValue.end(), isBlank<Unit>) -
            parsed.rawValue.begin());
    return parsed;
}

// The asked sections and keys, and what became of them: the first occurrence of each section
// counts, and the first occurrence of each key inside it.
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
    template <class Keys> explicit Asked(const Keys& asked)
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

    // The asked section of that name that has not been seen yet, now marked as seen; or nullptr.
    template <class Unit> SectionSlot* enter(View<Unit> name)
    {
        const auto found =
            std::find_if(sections.begin(), sections.end(),
                         [&](const SectionSlot& s) { return !s.found && sameName(name, s.name); });
        if (found == sections.end())
            return nullptr;
        found->found = true;
        return &*found;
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
};

template <class Unit> void readValues(Decoder& decoder, Asked& asked)
{
    LineStream<Unit> lines(decoder);
    const SectionSlot* current = nullptr;
    std::size_t closed = 0;
    Line<Unit> line;
    const auto ignore = [](View<Unit>) {};
    while (current ? lines.next(line) : lines.nextHeader(line, ignore)) {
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

// Writes code units to a sink in the text's own encoding, remembering the last unit written.
template <class Unit> class Emitter
{
public:
    Emitter(ByteSink& sink, const Decoder& decoder) : m_sink(sink), m_decoder(decoder)
    {
        m_bytes.reserve(2 * bufferUnits(decoder.sizeHint()));
        m_bytes += decoder.bom();
    }

    void put(View<Unit> units)
    {
        if (units.empty())
            return;
        if constexpr (sizeof(Unit) == 1) {
            if (units.size() >= ChunkUnits) {
                flush();
                m_sink.write(units);
            } else {
                m_bytes += units;
            }
        } else {
            const bool bigEndian = m_decoder.encoding() == Encoding::Utf16BE;
            for (const Unit unit : units) {
                const auto high = static_cast<char>(unit >> 8);
                const auto low = static_cast<char>(unit & 0xFF);
                m_bytes += bigEndian ? high : low;
                m_bytes += bigEndian ? low : high;
            }
        }
        m_last = units.back();
        if (m_bytes.size() >= ChunkUnits)
            flush();
    }

    // Ends the last line written, unless nothing was written yet or it ended already. A CR at
    // the end is text of that line: the file's LF alone would pair with it and cut it off.
    void startLine(View<Unit> lineBreak)
    {
        if (!m_last || *m_last == Unit('\n'))
            return;
        static constexpr Unit CrLf[] = {Unit('\r'), Unit('\n')};
        put(*m_last == Unit('\r') ? View<Unit>(CrLf, 2) : lineBreak);
    }

    void finish()
    {
        m_bytes += m_decoder.oddTail();
        flush();
    }

private:
    void flush()
    {
        if (!m_bytes.empty())
            m_sink.write(m_bytes);
        m_bytes.clear();
    }

    ByteSink& m_sink;
    const Decoder& m_decoder;
    std::string m_bytes;
    std::optional<Unit> m_last;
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

// Copies the text line by line, setting the found keys on the way. Empty lines at the end of an
// asked section are held back until the section ends, since missing keys go before them.
template <class Unit> class Updater
{
public:
    Updater(Decoder& decoder, ByteSink& sink, const std::vector<IniAssignment>& assignments)
        : m_lines(decoder), m_out(sink, decoder), m_asked(assignments)
    {
        for (std::size_t k = 0; k < assignments.size(); ++k)
            m_asked.keys[k].value = assignments[k].value;
    }

    void run()
    {
        SectionSlot* current = nullptr;
        Line<Unit> line;
        const auto copy = [this](View<Unit> lines) { m_out.put(lines); };
        while (current ? m_lines.next(line) : m_lines.nextHeader(line, copy)) {
            const auto parsed = parseLine(line.content);
            if (parsed.kind == LineKind::Section) {
                if (current)
                    close(*current);
                current = m_asked.enter(parsed.name);
                m_out.put(line.content);
            } else if (parsed.kind == LineKind::Empty) {
                m_held.append(line.content).append(line.lineBreak);
                continue;
            } else {
                putHeld();
                // The assignments are collapsed, so at most one key matches.
                bool set = false;
                if (parsed.kind == LineKind::Key) {
                    m_asked.see(*current, parsed.name, [&](const KeySlot& slot) {
                        m_out.put(line.content.substr(0, parsed.valueOffset));
                        m_out.put(widen<Unit>(slot.value));
                        set = true;
                    });
                }
                if (!set)
                    m_out.put(line.content);
            }
            m_out.put(line.lineBreak);
        }
        if (current)
            close(*current);
        for (const auto& section : m_asked.sections) {
            if (!section.found) {
                m_out.startLine(m_lines.lineBreak());
                m_out.put(Unit('[') + widen<Unit>(section.name) + Unit(']'));
                m_out.put(m_lines.lineBreak());
                putMissingKeys(section);
            }
        }
        m_out.finish();
    }

private:
    void close(const SectionSlot& section)
    {
        if (std::any_of(section.keys.begin(), section.keys.end(),
                        [&](std::size_t k) { return !m_asked.keys[k].found; })) {
            m_out.startLine(m_lines.lineBreak());
            putMissingKeys(section);
        }
        putHeld();
    }

    void putMissingKeys(const SectionSlot& section)
    {
        for (const auto k : section.keys) {
            const auto& slot = m_asked.keys[k];
            if (slot.found)
                continue;
            m_out.put(widen<Unit>(slot.key) + Unit('=') + widen<Unit>(slot.value));
            m_out.put(m_lines.lineBreak());
        }
    }

    void putHeld()
    {
        m_out.put(m_held);
        m_held.clear();
    }

    LineStream<Unit> m_lines;
    Emitter<Unit> m_out;
    Asked m_asked;
    Text<Unit> m_held;
};

template <class Unit> void scan(Decoder& decoder, const std::function<void(const IniLine&)>& visit)
{
    LineStream<Unit> lines(decoder);
    Line<Unit> line;
    std::size_t number = 0;
    std::string section;
    while (lines.next(line)) {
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

// Runs the operation on the text in its own code units.
template <class Operation> void inUnits(Decoder& decoder, Operation&& operation)
{
    if (decoder.encoding() == Encoding::Bytes)
        operation(char());
    else
        operation(char16_t());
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
    inUnits(decoder,
            [&]<class Unit>(Unit) { Updater<Unit>(decoder, sink, collapsedAssignments).run(); });
}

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
