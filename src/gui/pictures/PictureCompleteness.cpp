// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/PictureCompleteness.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The content read from the front, every access checked against its end. Positions are 64-bit:
// a header may claim any length.
class Bytes
{
public:
    explicit Bytes(QByteArrayView content) : m_content(content) {}

    bool has(std::int64_t position, std::int64_t count = 1) const
    {
        return position >= 0 && count >= 0 && position + count <= m_content.size();
    }
    unsigned at(std::int64_t position) const { return std::uint8_t(m_content[position]); }
    std::uint32_t little16(std::int64_t position) const
    {
        return at(position) | at(position + 1) << 8;
    }
    std::uint32_t little32(std::int64_t position) const
    {
        return little16(position) | little16(position + 2) << 16;
    }
    std::uint32_t big32(std::int64_t position) const
    {
        return at(position) << 24 | at(position + 1) << 16 | at(position + 2) << 8 |
               at(position + 3);
    }
    std::int64_t size() const { return m_content.size(); }
    QByteArrayView view() const { return m_content; }

private:
    QByteArrayView m_content;
};

// Run-length data from position on, to its end-of-bitmap code; bitsPerPixel is 8 or 4.
bool runLengthEndsTooEarly(const Bytes& bytes, std::int64_t position, int bitsPerPixel)
{
    while (bytes.has(position, 2)) {
        const unsigned count = bytes.at(position);
        const unsigned code = bytes.at(position + 1);
        position += 2;
        if (count != 0 || code == 0)
            continue; // a run, or the end of a line
        if (code == 1)
            return false; // the end of the bitmap
        if (code == 2) {
            position += 2; // a jump
            continue;
        }
        // That many pixels as they are, padded to a whole 16-bit word.
        const std::int64_t dataBytes = bitsPerPixel == 8 ? code : (code + 1) / 2;
        position += (dataBytes + 1) / 2 * 2;
    }
    return true;
}

bool bitmapEndsTooEarly(const Bytes& bytes)
{
    constexpr std::int64_t FileHeader = 14;
    if (!bytes.has(FileHeader, 4))
        return true;
    const std::int64_t offset = bytes.little32(10);
    const std::uint32_t infoSize = bytes.little32(FileHeader);
    if (!bytes.has(FileHeader, infoSize))
        return true;
    std::int64_t width = 0;
    std::int64_t height = 0;
    unsigned bitsPerPixel = 0;
    std::uint32_t compression = 0;
    if (infoSize == 12) { // OS/2 1.x
        width = bytes.little16(18);
        height = bytes.little16(20);
        bitsPerPixel = bytes.little16(24);
    } else if (infoSize >= 40) {
        width = std::int32_t(bytes.little32(18));
        height = std::int32_t(bytes.little32(22));
        bitsPerPixel = bytes.little16(28);
        compression = bytes.little32(30);
    } else {
        return false;
    }
    constexpr std::uint32_t Plain = 0, RunLength8 = 1, RunLength4 = 2, BitFields = 3,
                            AlphaBitFields = 6;
    switch (compression) {
    case Plain:
    case BitFields:
    case AlphaBitFields: {
        // Rows are padded to whole 32-bit words; divided, as the product may pass 64 bits.
        const std::int64_t rowBytes = (std::abs(width) * bitsPerPixel + 31) / 32 * 4;
        const std::int64_t rows = std::abs(height);
        if (rowBytes == 0 || rows == 0)
            return false;
        return !bytes.has(0, offset) || (bytes.size() - offset) / rowBytes < rows;
    }
    case RunLength8:
        return runLengthEndsTooEarly(bytes, offset, 8);
    case RunLength4:
        return runLengthEndsTooEarly(bytes, offset, 4);
    default:
        return false;
    }
}

// Past the sub-blocks that begin at position (each a length byte and that many bytes, ended by
// a length of 0), or -1 where they are cut.
std::int64_t afterSubBlocks(const Bytes& bytes, std::int64_t position)
{
    while (bytes.has(position)) {
        const unsigned length = bytes.at(position);
        position += 1 + length;
        if (length == 0)
            return position;
    }
    return -1;
}

bool gifEndsTooEarly(const Bytes& bytes)
{
    constexpr std::int64_t ScreenDescriptor = 6;
    if (!bytes.has(ScreenDescriptor, 7))
        return true;
    const auto colourTableBytes = [](unsigned flags) {
        return flags & 0x80 ? std::int64_t{3} << ((flags & 7) + 1) : 0;
    };
    std::int64_t position = ScreenDescriptor + 7 + colourTableBytes(bytes.at(10));
    while (bytes.has(position)) {
        switch (bytes.at(position)) {
        case 0x21: // an extension: its label, then its sub-blocks
            position = afterSubBlocks(bytes, position + 2);
            if (position < 0)
                return true;
            break;
        case 0x2c: { // the first picture: its descriptor, colours, code size and data
            if (!bytes.has(position + 1, 9))
                return true;
            position += 10 + colourTableBytes(bytes.at(position + 9));
            return afterSubBlocks(bytes, position + 1) < 0;
        }
        default: // the trailer or something unknown before any picture: the reader's to judge
            return false;
        }
    }
    return true;
}

bool jpegEndsTooEarly(const Bytes& bytes)
{
    if (!bytes.has(0, 2))
        return true;
    if (bytes.at(0) != 0xff || bytes.at(1) != 0xd8)
        return false;
    std::int64_t position = 2;
    bool scanned = false;
    while (bytes.has(position)) {
        if (bytes.at(position) != 0xff)
            return false; // no marker where one belongs: damaged, not cut
        while (bytes.has(position) && bytes.at(position) == 0xff)
            ++position; // fill bytes
        if (!bytes.has(position))
            return true;
        const unsigned marker = bytes.at(position++);
        if (marker == 0xd9)
            return !scanned;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
            continue; // markers without a length
        if (!bytes.has(position, 2))
            return true;
        position += bytes.at(position) << 8 | bytes.at(position + 1);
        if (marker != 0xda)
            continue;
        scanned = true;
        // The coded data of the scan runs to the next marker; a 0xff in it is followed by 0
        // (stuffed), is a restart marker or a fill byte before a marker.
        for (;; ++position) {
            if (!bytes.has(position + 1))
                return true;
            if (bytes.at(position) != 0xff || bytes.at(position + 1) == 0xff)
                continue;
            const unsigned next = bytes.at(position + 1);
            if (next != 0 && (next < 0xd0 || next > 0xd7))
                break;
            ++position;
        }
    }
    return true;
}

bool pngEndsTooEarly(const Bytes& bytes)
{
    std::int64_t position = 8; // the signature
    while (bytes.has(position, 8)) {
        const std::int64_t length = bytes.big32(position);
        const bool end = bytes.view().sliced(position + 4, 4) == QByteArrayView("IEND");
        position += 12 + length; // length, type, data, check sum
        if (!bytes.has(0, position))
            return true;
        if (end)
            return false;
    }
    return true;
}

// The number after the first "_<name>" of an XBM's defines, or -1.
std::int64_t xbmDefine(QByteArrayView text, QByteArrayView name)
{
    const qsizetype at = text.indexOf(name);
    if (at < 0)
        return -1;
    qsizetype digit = at + name.size();
    while (digit < text.size() && (text[digit] == ' ' || text[digit] == '\t'))
        ++digit;
    std::int64_t number = -1;
    for (; digit < text.size() && text[digit] >= '0' && text[digit] <= '9' && number < 1 << 24;
         ++digit)
        number = std::max<std::int64_t>(number, 0) * 10 + (text[digit] - '0');
    return number;
}

bool xbmEndsTooEarly(const Bytes& bytes)
{
    const QByteArrayView text = bytes.view();
    const qsizetype open = text.indexOf('{');
    const qsizetype close = open < 0 ? -1 : text.indexOf('}', open);
    if (close < 0)
        return true;
    const std::int64_t width = xbmDefine(text.first(open), "_width");
    const std::int64_t height = xbmDefine(text.first(open), "_height");
    if (width < 0 || height < 0)
        return false;
    std::int64_t given = 0;
    for (qsizetype at = open; at < close; ++at)
        given += text[at] == ',' ? 1 : 0;
    // The values are separated by commas; one may end the list.
    return given + 1 < (width + 7) / 8 * height;
}

bool iconEndsTooEarly(const Bytes& bytes)
{
    if (!bytes.has(0, 6))
        return true;
    const std::int64_t count = bytes.little16(4);
    if (!bytes.has(6, count * 16))
        return true;
    for (std::int64_t entry = 6; entry < 6 + count * 16; entry += 16)
        if (!bytes.has(bytes.little32(entry + 12), bytes.little32(entry + 8)))
            return true;
    return false;
}

} // namespace

bool EndsTooEarly(QByteArrayView content, QByteArrayView format)
{
    const Bytes bytes(content);
    if (format == "bmp" || format == "dib")
        return bitmapEndsTooEarly(bytes);
    if (format == "gif")
        return gifEndsTooEarly(bytes);
    if (format == "jpeg" || format == "jpg")
        return jpegEndsTooEarly(bytes);
    if (format == "png")
        return pngEndsTooEarly(bytes);
    if (format == "xbm")
        return xbmEndsTooEarly(bytes);
    if (format == "ico" || format == "cur")
        return iconEndsTooEarly(bytes);
    return false;
}
