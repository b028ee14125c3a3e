// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/IniEncoding.h"

namespace tarvilo::ini {
namespace {

// Pieces of 8-bit text at least this long go to the sink without a copy.
constexpr std::size_t DirectUnits = 64 * 1024;

} // namespace

// Collects up to three bytes, the length of the longest mark, before choosing the encoding. Bytes
// read past a shorter mark stay in m_head and are handed out first: FF FE 41 gives Utf16LE with
// m_bomSize 2, and 41 is the next byte read.
Decoder::Decoder(ByteSource& source) : m_source(source)
{
    m_head.resize(3);
    std::size_t have = 0;
    // The source may return fewer bytes than asked, so only 0 counts as its end; a shorter text
    // then shrinks m_head.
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

std::size_t Decoder::read(char* units, std::size_t count)
{
    return readBytes(units, count);
}

std::size_t Decoder::read(char16_t* units, std::size_t count)
{
    m_bytes.resize(2 * count);
    std::size_t have = 0;
    if (m_pending) {
        m_bytes[have++] = *m_pending;
        m_pending.reset();
    }
    // A result of 0 tells the caller that the text has ended, so a single byte is not enough to
    // stop at.
    while (have < 2) {
        const auto n = readBytes(m_bytes.data() + have, m_bytes.size() - have);
        if (n == 0) {
            if (have == 1)
                m_oddTail.assign(1, m_bytes[0]);
            return 0;
        }
        have += n;
    }
    // Five bytes give two units; the fifth waits in m_pending and leads the next read.
    if (have % 2 != 0)
        m_pending = m_bytes[--have];
    const bool bigEndian = m_encoding == Encoding::Utf16BE;
    for (std::size_t i = 0; i < have / 2; ++i) {
        const auto first = static_cast<unsigned char>(m_bytes[2 * i]);
        const auto second = static_cast<unsigned char>(m_bytes[2 * i + 1]);
        units[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return have / 2;
}

// Goes in text order: the rest of m_head, the held-back byte, then the source. That byte does not
// enter oddTail(), so Emitter::finish does not write it twice. An Emitter on the same sink must be
// flushed first, or its units would land behind these.
void Decoder::passRest(ByteSink& sink)
{
    auto rest = std::string_view(m_head).substr(std::min(m_headPos, m_head.size()));
    m_headPos = m_head.size();
    if (!rest.empty())
        sink.write(rest);
    if (m_pending) {
        sink.write({&*m_pending, 1});
        m_pending.reset();
    }
    sink.writeRest(m_source);
}

// May return less than count while m_head lasts, so callers must not take a short read for the
// end.
std::size_t Decoder::readBytes(char* bytes, std::size_t count)
{
    if (m_headPos < m_head.size()) {
        const auto n = std::min(count, m_head.size() - m_headPos);
        std::copy_n(m_head.data() + m_headPos, n, bytes);
        m_headPos += n;
        return n;
    }
    return m_source.read(bytes, count);
}

template <class Unit>
Emitter<Unit>::Emitter(ByteSink& sink, const Decoder& decoder) : m_sink(sink), m_decoder(decoder)
{
    m_bytes.reserve(2 * bufferUnits(decoder.sizeHint()));
    m_bytes += decoder.bom();
}

template <class Unit> void Emitter<Unit>::put(View<Unit> units)
{
    if (units.empty())
        return;
    // After a piece ending in CR, the piece LF A goes out as LF LF A, giving CR LF and LF instead
    // of one merged break.
    if (m_last == Unit('\r') && units.front() == Unit('\n'))
        putUnits(units.substr(0, 1));
    putUnits(units);
}

template <class Unit> void Emitter<Unit>::startLine(View<Unit> lineBreak)
{
    if (m_last && *m_last != Unit('\n') && *m_last != Unit('\r'))
        put(lineBreak);
}

template <class Unit> void Emitter<Unit>::finish()
{
    m_bytes += m_decoder.oddTail();
    flush();
}

template <class Unit> void Emitter<Unit>::putUnits(View<Unit> units)
{
    if constexpr (sizeof(Unit) == 1) {
        if (units.size() >= DirectUnits) {
            // Buffered units come earlier in the text, so they must reach the sink before the
            // direct write.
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
    // The limit counts bytes, so UTF-16 text is flushed from half as many units on.
    if (m_bytes.size() >= ChunkUnits)
        flush();
}

template <class Unit> void Emitter<Unit>::flush()
{
    if (!m_bytes.empty())
        m_sink.write(m_bytes);
    m_bytes.clear();
}

template class Emitter<char>;
template class Emitter<char16_t>;

} // namespace tarvilo::ini
