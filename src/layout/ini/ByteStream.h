// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef TARVILO_INI_ENGINE
#error "The INI engine is for the layout model only: use layout/LayoutFile.h or link tarvilo_ini"
#endif

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvilo {

// Bytes read from the start in pieces, so that large files never need to be held in memory.
class ByteSource
{
public:
    virtual ~ByteSource() = default;

    // Fills buffer with up to size next bytes and returns how many; 0 at the end; throws
    // std::runtime_error when the bytes cannot be read.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;

    // How many bytes there are likely to be, so that readers can size their buffers; 0 when
    // unknown.
    virtual std::size_t sizeHint() const { return 0; }
};

// Where bytes go, in order.
class ByteSink
{
public:
    virtual ~ByteSink() = default;

    // Appends the bytes; throws std::runtime_error when they cannot be written.
    virtual void write(std::string_view bytes) = 0;

    // Appends the bytes that source has not handed out yet, unchanged; errors of either pass
    // through.
    virtual void writeRest(ByteSource& source);
};

// A text in memory as a source, handed out at most piece bytes at a time (small pieces show how
// a reader copes with lines that arrive in parts); the text must outlive it.
class TextSource final : public ByteSource
{
public:
    explicit TextSource(std::string_view text, std::size_t piece = SIZE_MAX)
        : m_text(text), m_piece(piece)
    {}
    std::size_t read(char* buffer, std::size_t size) override;
    std::size_t sizeHint() const override { return m_text.size(); }

private:
    std::string_view m_text;
    std::size_t m_piece;
};

// Collects what is written into a string.
class TextSink final : public ByteSink
{
public:
    void write(std::string_view bytes) override { m_text += bytes; }
    std::string& text() { return m_text; }

private:
    std::string m_text;
};

} // namespace tarvilo
