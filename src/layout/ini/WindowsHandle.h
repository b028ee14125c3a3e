// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef TARVILO_INI_ENGINE
#error "The INI engine is for the layout model only: use layout/LayoutFile.h or link tarvilo_ini"
#endif

#include <utility>
#include <windows.h>

namespace tarvilo {

// Owns a handle of Windows and closes it at the end.
class WindowsHandle
{
public:
    explicit WindowsHandle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
    WindowsHandle(WindowsHandle&& other) noexcept
        : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE))
    {}
    WindowsHandle& operator=(WindowsHandle&& other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    ~WindowsHandle() { close(); }

    HANDLE get() const { return m_handle; }
    explicit operator bool() const { return m_handle != INVALID_HANDLE_VALUE; }

    // Gives up ownership of the handle.
    HANDLE release() { return std::exchange(m_handle, INVALID_HANDLE_VALUE); }

    // Closes now and says whether the close succeeded, so that its error can be reported.
    bool close() { return !*this || CloseHandle(release()) != 0; }

private:
    HANDLE m_handle;
};

} // namespace tarvilo
