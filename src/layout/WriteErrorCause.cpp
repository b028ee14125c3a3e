// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/WriteErrorCause.h"

#include "layout/ini/FileAccess.h"

#include <cerrno>
#include <utility>

namespace tarvilo {

// Puts a failed write into a short German phrase, trying the most specific source first. The
// program's own FileError comes before the mapping to a portable condition, which would leave it
// in its own category and so return its English message. Codes with an errno equivalent are looked
// up in a table by number.
std::string WriteErrorCause(std::error_code cause)
{
    if (!cause)
        return {};
    if (cause == FileError::NotRegularFile)
        return "keine gewöhnliche Datei";
    const std::error_condition condition = cause.default_error_condition();
    if (condition.category() != std::generic_category())
        return cause.message();
    static constexpr std::pair<int, const char*> Texts[]{
        {EACCES, "keine Schreibberechtigung"},
        {EPERM, "Vorgang nicht erlaubt"},
        {EROFS, "Schreibschutz"},
        {ENOENT, "Ordner nicht gefunden"},
        {ENOTDIR, "ein Teil des Pfades ist kein Ordner"},
        {EISDIR, "ist ein Ordner"},
        {ENOSPC, "Datenträger voll"},
#ifdef EDQUOT // not on Windows, where a quota counts as a full disk
        {EDQUOT, "Speicherkontingent erschöpft"},
#endif
        {EFBIG, "Datei zu groß"},
        {EIO, "Ein-/Ausgabefehler"},
        {ENAMETOOLONG, "Name zu lang"},
        {ELOOP, "zu viele symbolische Verknüpfungen"},
        {EMFILE, "zu viele offene Dateien"},
        {ENFILE, "zu viele offene Dateien"},
        {ENOMEM, "zu wenig Arbeitsspeicher"},
        {EBUSY, "Datei oder Gerät belegt"},
        {ETXTBSY, "Datei wird gerade ausgeführt"},
    };
    for (const auto& [error, text] : Texts) {
        if (condition.value() == error)
            return text;
    }
    // An errno value missing from the table still shows its number: EPIPE, 32 on Linux, gives
    // "Systemfehler 32: " and the system's own text.
    return "Systemfehler " + std::to_string(condition.value()) + ": " + cause.message();
}

} // namespace tarvilo
