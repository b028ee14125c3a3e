// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/IniLines.h"

#include "layout/ini/IniText.h"

#include <algorithm>

namespace tarvilo::ini {

// Cuts decoded text into lines and sorts each line into header, key, empty or other. LineStream
// keeps the units not handed out yet between m_pos and m_end of one buffer; next and nextHeader
// consume them from the front and call fill when they need more. Because fill moves these units to
// the buffer's start, searches keep their progress as offsets from m_pos, and earlier views become
// invalid. parseLine and valueText hold no state and work on the views a line consists of.
template <class Unit>
LineStream<Unit>::LineStream(Decoder& decoder)
    : m_decoder(decoder), m_buffer(bufferUnits(decoder.sizeHint()))
{}

template <class Unit> bool LineStream<Unit>::next(Line<Unit>& line)
{
    std::size_t scanned = 0;
    for (;;) {
        const auto end = lineEnd(m_pos + scanned);
        // A CR at the end of the units read so far may be the first half of a CR LF.
        if (end < m_end && (m_buffer[end] == Unit('\n') || end + 1 < m_end))
            return take(line, end);
        // Units before this offset hold no line end, so a long line is not searched again after
        // each fill.
        scanned = end - m_pos;
        if (!fill()) {
            if (m_pos == m_end)
                return false;
            // The text has ended, so the CR that was waiting for a possible LF is a line break by
            // itself.
            if (m_pos + scanned < m_end)
                return take(line, m_pos + scanned);
            line = {view(m_pos, m_end), {}};
            m_pos = m_end;
            return true;
        }
    }
}

// Relies on m_pos being at a line start. Rejected headers do not move m_pos; their lines pile up
// until a wanted header or the end of the buffer lets them go in one piece.
template <class Unit>
bool LineStream<Unit>::nextHeader(Line<Unit>& line, const std::function<bool(View<Unit>)>& wanted,
                                  const std::function<void(View<Unit>)>& skipped)
{
    // Searched for "[" from m_pos up to scanned; from unfinished on, there may be a line end.
    std::size_t scanned = 0;
    std::size_t unfinished = 0;
    for (;;) {
        const Unit* start = m_buffer.data() + m_pos + scanned;
        if (const Unit* bracket =
                std::char_traits<Unit>::find(start, m_end - m_pos - scanned, Unit('['))) {
            const auto at = static_cast<std::size_t>(bracket - m_buffer.data());
            auto lineStart = at;
            // Only blanks may stand between the line start and the "[", so the bracket in "a=[b"
            // is passed over as part of a value.
            while (lineStart > m_pos && isBlank(m_buffer[lineStart - 1]))
                --lineStart;
            const bool header = lineStart == m_pos || isLineEnd(m_buffer[lineStart - 1]);
            // The view ends where reading has stopped, so wanted may see only part of a name. A
            // false skips the header for good.
            if (header && wanted(view(at + 1, m_end))) {
                skip(lineStart, skipped);
                return next(line);
            }
            scanned = at + 1 - m_pos;
            continue;
        }
        // Whole lines can go; the unfinished last one may still turn out to be a header, and a
        // CR at the end may still become a CR LF.
        const bool crAtEnd = m_end > m_pos + unfinished && m_buffer[m_end - 1] == Unit('\r');
        const auto searched = view(m_pos + unfinished, m_end - (crAtEnd ? 1 : 0));
        // Finds the last line end: with "a=1", LF, "b=2" in the buffer, the first line goes to
        // skipped and the three units of "b=2" stay for the next round.
        const auto done = std::find_if(searched.rbegin(), searched.rend(), isLineEnd<Unit>);
        if (done != searched.rend())
            skip(static_cast<std::size_t>(&*done - m_buffer.data()) + 1, skipped);
        scanned = unfinished = m_end - m_pos - (crAtEnd ? 1 : 0);
        if (!fill()) {
            skip(m_end, skipped);
            return false;
        }
    }
}

template <class Unit> View<Unit> LineStream<Unit>::lineBreak() const
{
    return m_lineBreak.empty() ? CrLf : View<Unit>(m_lineBreak);
}

// These units come before anything Decoder::passRest writes, so they have to go out first.
template <class Unit> View<Unit> LineStream<Unit>::takeBuffered()
{
    const auto buffered = view(m_pos, m_end);
    m_pos = m_end;
    return buffered;
}

template <class Unit> View<Unit> LineStream<Unit>::view(std::size_t from, std::size_t to) const
{
    return View<Unit>(m_buffer.data() + from, to - from);
}

template <class Unit> std::size_t LineStream<Unit>::lineEnd(std::size_t from) const
{
    return static_cast<std::size_t>(
        std::find_if(m_buffer.data() + from, m_buffer.data() + m_end, isLineEnd<Unit>) -
        m_buffer.data());
}

// Expects that a CR at end is followed by a unit already read, unless the text is over; otherwise
// a CR LF would be split into two breaks.
template <class Unit> bool LineStream<Unit>::take(Line<Unit>& line, std::size_t end)
{
    const bool crLf =
        m_buffer[end] == Unit('\r') && end + 1 < m_end && m_buffer[end + 1] == Unit('\n');
    const auto next = end + (crLf ? 2 : 1);
    line = {view(m_pos, end), view(end, next)};
    noteLineBreak(line.lineBreak);
    m_pos = next;
    return true;
}

template <class Unit>
void LineStream<Unit>::skip(std::size_t to, const std::function<void(View<Unit>)>& skipped)
{
    if (to == m_pos)
        return;
    // Skipped lines can hold the text's first break, which lineBreak() must report. The view may
    // include one unit too many, such as LF and "b"; noteLineBreak cuts it down to the LF.
    if (m_lineBreak.empty()) {
        const auto end = lineEnd(m_pos);
        if (end < to)
            noteLineBreak(view(end, std::min(to, end + 2)));
    }
    skipped(view(m_pos, to));
    m_pos = to;
}

template <class Unit> void LineStream<Unit>::noteLineBreak(View<Unit> lineBreak)
{
    if (m_lineBreak.empty())
        m_lineBreak = lineBreak.substr(0, lineBreak.starts_with(CrLf) ? 2 : 1);
}

template <class Unit> bool LineStream<Unit>::fill()
{
    if (m_pos > 0) {
        std::copy(m_buffer.data() + m_pos, m_buffer.data() + m_end, m_buffer.data());
        m_end -= m_pos;
        m_pos = 0;
    }
    // The unread units fill the whole buffer, as with a very long line. Without more room the
    // decoder would be asked for 0 units, and its 0 would look like the end of the text.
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
    // Tested before "=" is looked for, so "[a=b]" is a header and not a key.
    if (*first == Unit('[')) {
        const auto body = content.substr(offset + 1);
        parsed.kind = LineKind::Section;
        parsed.name = sectionName(body);
        return parsed;
    }
    const auto equals = content.find(Unit('='), offset);
    if (*first == Unit(';') || equals == View<Unit>::npos)
        return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = trimmed(content.substr(offset, equals - offset));
    parsed.rawValue = content.substr(equals + 1);
    // For "  key = 5" the "=" is at 6, rawValue is " 5" and valueOffset is 8. With nothing but
    // blanks after "=", it equals the content's length.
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
    // A lone quote is too short to be a pair and stays. Blanks inside the quotes survive, since
    // trimming came first, and the quotes do not count towards MaxIniValueLength.
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == Unit('"') || value.front() == Unit('\'')))
        value = value.substr(1, value.size() - 2);
    return narrow(value.substr(0, MaxIniValueLength));
}

// The member definitions are in this source file, so other files can link only against the unit
// types instantiated here.
template class LineStream<char>;
template class LineStream<char16_t>;
template ParsedLine<char> parseLine(View<char>);
template ParsedLine<char16_t> parseLine(View<char16_t>);
template std::string valueText(View<char>);
template std::string valueText(View<char16_t>);

} // namespace tarvilo::ini
