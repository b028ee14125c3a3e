// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef TARVILO_INI_ENGINE
#error "The INI engine is for the layout model only: use layout/LayoutFile.h or link tarvilo_ini"
#endif

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

namespace tarvilo {

// A file open for reading and writing whose bytes a save overwrites where they are; one
// implementation per system. A false return leaves the cause in LastFileError().
class InPlaceFile
{
public:
    virtual ~InPlaceFile() = default;

    // Reads the whole file from its start.
    virtual bool readAll(std::string& out) = 0;

    // Makes room for size bytes before any byte changes; the cause where there is none, nothing
    // where there is or the file system cannot say.
    virtual std::error_code reserve(std::size_t size) = 0;

    // Writes bytes over the file from its start.
    virtual bool writeFromStart(std::string_view bytes) = 0;

    // Makes the file size bytes long.
    virtual bool resize(std::size_t size) = 0;

    // Puts what was written on the disk.
    virtual bool sync() = 0;

    // Closes the file, reporting a failed close.
    virtual bool close() = 0;
};

} // namespace tarvilo
