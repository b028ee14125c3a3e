// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/WindowsError.h"

#include "layout/ini/Utf16.h"

#include <array>
#include <cerrno>
#include <string>
#include <utility>
#include <windows.h>

namespace tarvilo {
namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr DWORD DiskQuotaExceeded = 1295;

// Windows' own codes, with Windows' own messages: the C library's system category would take a
// code for the errno value of the same number.
class WindowsErrorCategory final : public std::error_category
{
public:
    const char* name() const noexcept override { return "windows"; }
    std::string message(int value) const override
    {
        wchar_t* text = nullptr;
        // With FORMAT_MESSAGE_ALLOCATE_BUFFER, Windows allocates the text and stores its address
        // through the buffer argument, hence the cast. IGNORE_INSERTS leaves placeholders such as
        // %1 as they are, since there are no arguments to fill them.
        const DWORD length = FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
            nullptr, static_cast<DWORD>(value), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        // The text is copied before LocalFree releases it. After a failed call text is still null,
        // which LocalFree accepts.
        std::string message = length > 0 ? Utf8FromUtf16({text, length}) : std::string();
        LocalFree(text);
        // "Access is denied. " becomes "Access is denied", which fits into a longer message or
        // brackets.
        while (!message.empty() && (message.back() == ' ' || message.back() == '.'))
            message.pop_back();
        return message.empty() ? "Windows-Fehler " + std::to_string(value) : message;
    }
};

} // namespace

std::error_code WindowsError(unsigned long code)
{
    // Several Windows codes share one errno value, so the original code cannot be regained from
    // the result. The array size must match the rows: a spare row would be {0, 0}.
    static constexpr std::array<std::pair<DWORD, int>, 25> Errors{{
        {ERROR_ACCESS_DENIED, EACCES},
        {ERROR_PRIVILEGE_NOT_HELD, EPERM},
        {ERROR_WRITE_PROTECT, EROFS},
        {ERROR_FILE_NOT_FOUND, ENOENT},
        {ERROR_PATH_NOT_FOUND, ENOENT},
        {ERROR_INVALID_DRIVE, ENOENT},
        {ERROR_BAD_NETPATH, ENOENT},
        {ERROR_BAD_NET_NAME, ENOENT},
        {ERROR_DIRECTORY, ENOTDIR},
        {ERROR_DISK_FULL, ENOSPC},
        {ERROR_HANDLE_DISK_FULL, ENOSPC},
        {DiskQuotaExceeded, ENOSPC},
        {ERROR_FILE_TOO_LARGE, EFBIG},
        {ERROR_CRC, EIO},
        {ERROR_READ_FAULT, EIO},
        {ERROR_WRITE_FAULT, EIO},
        {ERROR_IO_DEVICE, EIO},
        {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
        {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
        {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
        {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
        {ERROR_OUTOFMEMORY, ENOMEM},
        {ERROR_SHARING_VIOLATION, EBUSY},
        {ERROR_LOCK_VIOLATION, EBUSY},
        {ERROR_INVALID_NAME, EINVAL},
    }};
    for (const auto& [windows, error] : Errors) {
        if (windows == code)
            return {error, std::generic_category()};
    }
    // An error_code keeps only a pointer to its category, and categories compare by address, so
    // one object has to serve all codes and outlive them.
    static const WindowsErrorCategory windows;
    return {static_cast<int>(code), windows};
}

} // namespace tarvilo
