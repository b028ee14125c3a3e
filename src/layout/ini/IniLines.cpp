#include "layout/ini/IniLines.h"

#include "layout/ini/IniText.h"

#include <algorithm>

namespace tarvilo::ini {

template <class Unit>
LineStream<Unit>::LineStream(Decoder& decoder)
    : m_decoder(decoder), m_buffer(bufferUnits(decoder.sizeHint()))
{}

template <class Unit> bool LineStream<Unit>::next(Line<Unit>& line)
{
    std::size_t scanned = 0;
    for (;;) {
        const Unit* start = m_buffer.data() + m_pos + scanned;
        const Unit* lf = std::char_traits<Unit>::find(start, m_end - m_pos - scanned, Unit('\n'));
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

template <class Unit>
bool LineStream<Unit>::nextHeader(Line<Unit>& line, const std::function<void(View<Unit>)>& skipped)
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

template <class Unit> View<Unit> LineStream<Unit>::lineBreak() const
{
    static constexpr Unit CrLf[] = {Unit('\r'), Unit('\n')};
    return m_lineBreak.empty() ? View<Unit>(CrLf, 2) : View<Unit>(m_lineBreak);
}

template <class Unit> View<Unit> LineStream<Unit>::view(std::size_t from, std::size_t to) const
{
    return View<Unit>(m_buffer.data() + from, to - from);
}

template <class Unit> bool LineStream<Unit>::take(Line<Unit>& line, std::size_t lf)
{
    const bool cr = lf > m_pos && m_buffer[lf - 1] == Unit('\r');
    line = {view(m_pos, cr ? lf - 1 : lf), view(cr ? lf - 1 : lf, lf + 1)};
    noteLineBreak(line.lineBreak);
    m_pos = lf + 1;
    return true;
}

template <class Unit>
void LineStream<Unit>::skip(std::size_t to, const std::function<void(View<Unit>)>& skipped)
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

template <class Unit> void LineStream<Unit>::noteLineBreak(View<Unit> lineBreak)
{
    if (m_lineBreak.empty())
        m_lineBreak = lineBreak.substr(0, lineBreak.front() == Unit('\r') ? 2 : 1);
}

template <class Unit> bool LineStream<Unit>::fill()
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

template <class Unit> void LineStream<Unit>::Buffer::grow(std::size_t used)
{
    auto units = std::make_unique_for_overwrite<Unit[]>(2 * m_size);
    std::copy_n(m_units.get(), used, units.get());
    m_units = std::move(units);
    m_size *= 2;
}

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

template <class Unit> std::string valueText(View<Unit> rawValue)
{
    auto value = trimmed(rawValue);
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == Unit('"') || value.front() == Unit('\'')))
        value = value.substr(1, value.size() - 2);
    return narrow(value.substr(0, MaxIniValueLength));
}

template class LineStream<char>;
template class LineStream<char16_t>;
template ParsedLine<char> parseLine(View<char>);
template ParsedLine<char16_t> parseLine(View<char16_t>);
template std::string valueText(View<char>);
template std::string valueText(View<char16_t>);

} // namespace tarvilo::ini
