#include "layout/ini/ByteStream.h"

#include <algorithm>

namespace tarvilo {

std::size_t TextSource::read(char* buffer, std::size_t size)
{
    const auto count = std::min({size, m_piece, m_text.size()});
    std::copy_n(m_text.data(), count, buffer);
    m_text.remove_prefix(count);
    return count;
}

} // namespace tarvilo
