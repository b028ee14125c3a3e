// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Inside the INI engine: the one pass that UpdateIni makes. Only the engine includes this.

#include "layout/ini/ByteStream.h"
#include "layout/ini/IniEncoding.h"
#include "layout/ini/IniText.h"

#include <span>

namespace tarvilo::ini {

// Copies the decoded text to sink with the assignments made, as UpdateIni describes; at most
// one assignment per key.
void updateText(Decoder& decoder, ByteSink& sink, std::span<const IniAssignment> assignments);

} // namespace tarvilo::ini
