// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Inside the layout model: the safe writer with the model's error. Only the model's own files
// include this, since it needs the INI engine's streams.

#include "layout/ini/ByteStream.h"

#include <functional>
#include <string>

namespace tarvilo {

// Replaces the file's contents with what update writes while reading the current ones, as
// RewriteFile() does; throws LayoutWriteError, naming the file and the cause, and leaves the file
// as it was when it cannot be written.
void SafeRewrite(const std::string& fileName,
                 const std::function<void(ByteSource& current, ByteSink& replacement)>& update);

// The failure to write the file, for the cause in a few German words ("" where not known).
[[noreturn]] void ThrowWriteError(const std::string& fileName, std::string cause);

} // namespace tarvilo
