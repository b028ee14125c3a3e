// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/ByteStream.h"

#include <algorithm>
#include <memory>

namespace tarvilo {

// Hands out a text in pieces and pumps a source into a sink: 10 bytes with a piece of 4 come as 4,
// 4, 2, then 0, which ends the copy.
std::size_t TextSource::read(char* buffer, std::size_t size)
{
    const auto count = std::min({size, m_piece, m_text.size()});
    std::copy_n(m_text.data(), count, buffer);
    m_text.remove_prefix(count);
    return count;
}

void ByteSink::writeRest(ByteSource& source)
{
    constexpr std::size_t Piece = 1 << 20;
    const auto buffer = std::make_unique_for_overwrite<char[]>(Piece);
    while (const auto n = source.read(buffer.get(), Piece))
        write({buffer.get(), n});
}

} // namespace tarvilo
