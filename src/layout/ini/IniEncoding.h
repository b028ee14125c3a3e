// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Inside the INI engine: how a text's bytes become code units and back. A UTF-16 byte-order mark
// makes the units char16_t in that byte order; otherwise they are the bytes, after a UTF-8 mark
// if there is one. Only the engine includes this.

#include "layout/ini/ByteStream.h"
#include "layout/ini/IniUnits.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvilo::ini {

// Large enough that long stretches of other settings cost few system calls, small enough to keep
// memory flat and a piece in the processor's cache while it is searched.
inline constexpr std::size_t ChunkUnits = 128 * 1024;

// The units a buffer for a text of about sizeHint bytes gets: small texts get buffers of their
// own size, unknown and large ones ChunkUnits.
constexpr std::size_t bufferUnits(std::size_t sizeHint)
{
    return sizeHint == 0 ? ChunkUnits : std::clamp<std::size_t>(sizeHint + 1, 256, ChunkUnits);
}

enum class Encoding { Bytes, Utf16LE, Utf16BE };

// Reads the byte-order mark, then hands out the rest of the text in code units. An odd byte at
// the end of a UTF-16 text is no character; it is kept aside so that it can be written back.
class Decoder
{
public:
    explicit Decoder(ByteSource& source);

    Encoding encoding() const { return m_encoding; }
    std::size_t sizeHint() const { return m_source.sizeHint(); }
    std::string_view bom() const { return std::string_view(m_head).substr(0, m_bomSize); }
    // The odd byte at the end of a UTF-16 text, once the end has been read.
    std::string_view oddTail() const { return m_oddTail; }

    // Fill units with up to count next code units of an 8-bit or a UTF-16 text; return how
    // many, 0 at the end.
    std::size_t read(char* units, std::size_t count);
    std::size_t read(char16_t* units, std::size_t count);

    // Writes the bytes not handed out yet to sink, unchanged, so that the source's end can go
    // to the sink without being decoded.
    void passRest(ByteSink& sink);

private:
    std::size_t readBytes(char* bytes, std::size_t count);

    ByteSource& m_source;
    Encoding m_encoding = Encoding::Bytes;
    std::string m_head;
    std::size_t m_bomSize = 0;
    std::size_t m_headPos = 0;
    std::string m_bytes;
    std::optional<char> m_pending;
    std::string m_oddTail;
};

// Writes code units to a sink in the decoded text's own encoding, after its byte-order mark,
// remembering the last unit written.
template <class Unit> class Emitter
{
public:
    Emitter(ByteSink& sink, const Decoder& decoder);

    // Writes the units; a LF right after a CR gets one of its own, so that the two stay two
    // line ends (the text's own CR LF pairs always come in one piece).
    void put(View<Unit> units);

    // Ends the last line written with lineBreak, unless nothing was written yet or it ended
    // already.
    void startLine(View<Unit> lineBreak);

    // Writes everything still buffered.
    void flush();

    // Writes the odd byte at the text's end, if any, and everything still buffered.
    void finish();

private:
    void putUnits(View<Unit> units);

    ByteSink& m_sink;
    const Decoder& m_decoder;
    std::string m_bytes;
    std::optional<Unit> m_last;
};

// Runs operation(Unit()) with the code unit type of the decoder's text.
template <class Operation> void inUnits(const Decoder& decoder, Operation&& operation)
{
    if (decoder.encoding() == Encoding::Bytes)
        operation(char());
    else
        operation(char16_t());
}

} // namespace tarvilo::ini
