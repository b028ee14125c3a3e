// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/OutputFile.h"

#include "layout/WriteErrorCause.h"
#include "layout/ini/FileAccess.h"

#include <filesystem>

namespace tarvilo {

// Decides whether an output may replace what stands at its name. Missing files and folders pass at
// once, then the run's inputs and non-regular files are refused, and what remains is judged by its
// first bytes; the file is opened after the type check.
std::optional<std::string> OutputRefusal(const std::string& fileName, std::string_view signature,
                                         std::string_view kind, std::span<const RunInput> inputs)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(fileName, error);
    if (!fs::exists(status) || fs::is_directory(status))
        return std::nullopt;
    for (const RunInput& input : inputs) {
        std::error_code unknown;
        if (!input.fileName.empty() && fs::equivalent(fileName, input.fileName, unknown))
            return "ist " + input.role + " dieses Aufrufs";
    }
    if (!fs::is_regular_file(status))
        return std::string("ist keine gewöhnliche Datei");
    FileSource file(fileName);
    if (!file.isOpen())
        return std::nullopt; // the write tells why it cannot be had
    std::string head(signature.size(), '\0');
    std::size_t got = 0;
    try {
        // A read may return fewer bytes than asked for, so it repeats until the head is full or
        // the file ends.
        while (got < head.size()) {
            const std::size_t n = file.read(head.data() + got, head.size() - got);
            if (n == 0)
                break;
            got += n;
        }
    } catch (const FileReadError& broken) {
        return "kann nicht gelesen werden (" + ReadErrorCause(broken.code()) + ")";
    }
    // A file shorter than the signature passes if it matches as far as it goes, such as three
    // bytes equal to the first three.
    if (got == 0 || head.substr(0, got) == signature)
        return std::nullopt;
    return "ist keine " + std::string(kind) + "-Datei";
}

} // namespace tarvilo
