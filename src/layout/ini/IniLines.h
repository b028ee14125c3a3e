// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Inside the INI engine: a text's lines, read in pieces, and what each line is. Only the engine
// includes this.

#include "layout/ini/IniEncoding.h"
#include "layout/ini/IniUnits.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace tarvilo::ini {

// CR LF, LF and a lone CR end a line, as they do for the Windows profile functions.
template <class Unit> constexpr bool isLineEnd(Unit unit)
{
    return unit == Unit('\n') || unit == Unit('\r');
}

template <class Unit> struct Line
{
    View<Unit> content;   // without its line break
    View<Unit> lineBreak; // CR LF, LF, CR, or empty for the last line
};

// The lines of a decoded text, read in pieces. Views handed out stay valid until the next call.
template <class Unit> class LineStream
{
public:
    explicit LineStream(Decoder& decoder);

    // Gives the next line; false at the end of the text.
    bool next(Line<Unit>& line);

    // Like next, but gives the next section header and passes every line before it to skipped,
    // in pieces of whole lines as large as the buffer allows. Headers are found by their "[" alone,
    // and those for which wanted, given the units read after the "[", says false are skipped
    // where they lie, so that long stretches of other sections cost no more than a search.
    bool nextHeader(Line<Unit>& line, const std::function<bool(View<Unit>)>& wanted,
                    const std::function<void(View<Unit>)>& skipped);

    // The text's first line break, as far as the text has been read; CR LF where there is none.
    View<Unit> lineBreak() const;

    // The units read but not handed out yet, now handed out; the decoder holds the rest.
    View<Unit> takeBuffered();

private:
    static constexpr Unit CrLfUnits[] = {Unit('\r'), Unit('\n')};
    static constexpr View<Unit> CrLf{CrLfUnits, 2};

    View<Unit> view(std::size_t from, std::size_t to) const;
    // The index of the first CR or LF from from on, or m_end.
    std::size_t lineEnd(std::size_t from) const;
    // Hands out the line that ends with the CR or LF at end.
    bool take(Line<Unit>& line, std::size_t end);
    void skip(std::size_t to, const std::function<void(View<Unit>)>& skipped);
    void noteLineBreak(View<Unit> lineBreak);
    // Makes room behind the unread units and reads more; false at the end of the text.
    bool fill();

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
        // Doubles the size, keeping the first used units.
        void grow(std::size_t used);

    private:
        std::size_t m_size;
        std::unique_ptr<Unit[]> m_units;
    };

    Decoder& m_decoder;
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

// What the line's content is: a header, a key line, an empty line or other text.
template <class Unit> ParsedLine<Unit> parseLine(View<Unit> content);

// The section name of a header line whose "[" comes right before body.
template <class Unit> View<Unit> sectionName(View<Unit> body)
{
    return trimmed(body.substr(0, body.find(Unit(']'))));
}

// The value text of a key line's raw value, as ReadIniValues gives it.
template <class Unit> std::string valueText(View<Unit> rawValue);

} // namespace tarvilo::ini
