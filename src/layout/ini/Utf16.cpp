// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/Utf16.h"

#include <windows.h>

namespace tarvilo {

// Converts names between UTF-8 and UTF-16, each way with two calls to Windows: the first, without
// a buffer, gives the size, and the second fills a string of that size. The length is passed
// explicitly, so no terminating null is needed or counted. Empty text makes the first call return
// 0 and comes back empty.
std::wstring Utf16FromUtf8(std::string_view text)
{
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                        wide.data(), size);
    return wide;
}

std::string Utf8FromUtf16(std::wstring_view text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size,
                        nullptr, nullptr);
    return narrow;
}

} // namespace tarvilo
