// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef TARVILO_INI_ENGINE
#error "The INI engine is for the layout model only: use layout/LayoutFile.h or link tarvilo_ini"
#endif

#include "layout/ini/ByteStream.h"

#include <functional>
#include <string>
#include <system_error>

namespace tarvilo {

// Runs the update of a save from source into sink; a failure of it throws FileWriteError about
// the file shown, with the update's own cause (not enough memory for a failed allocation).
void RunFileUpdate(const std::function<void(ByteSource&, ByteSink&)>& update, ByteSource& source,
                   ByteSink& sink, const std::string& shown);

// Throws FileWriteError: what failed on the file shown, for cause.
[[noreturn]] void FailWrite(std::error_code cause, const std::string& what,
                            const std::string& shown);

// The cause of the last failed call of the system's file functions: errno, or GetLastError() on
// Windows.
std::error_code LastFileError();

// Reads into out until readSome(buffer, size) returns 0 for the end, with room for expected bytes
// made first; false as soon as readSome returns a negative number for a failure.
bool ReadToEnd(std::string& out, std::size_t expected,
               const std::function<long long(char* buffer, std::size_t size)>& readSome);

} // namespace tarvilo
