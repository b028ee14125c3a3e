// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvilo {

// A file that a run reads, and what it is to the user in German ("die Layout-Datei").
struct RunInput
{
    std::string fileName;
    std::string role;
};

// Why a run's output of the kind named ("PNG") may not be written at fileName, in German words
// that follow the name ("ist keine PNG-Datei"); nullopt where it may: nothing there yet, a folder
// (which the write itself refuses), an empty file, or a regular file beginning with signature (an
// output of an earlier run) that is none of the inputs. Opens nothing that could keep it waiting.
std::optional<std::string> OutputRefusal(const std::string& fileName, std::string_view signature,
                                         std::string_view kind, std::span<const RunInput> inputs);

} // namespace tarvilo
