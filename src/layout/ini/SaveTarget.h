// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef TARVILO_INI_ENGINE
#error "The INI engine is for the layout model only: use layout/LayoutFile.h or link tarvilo_ini"
#endif

#include "layout/ini/ByteStream.h"
#include "layout/ini/InPlaceFile.h"

#include <functional>
#include <memory>
#include <string>
#include <system_error>

namespace tarvilo {

// The file that one save changes, as the system finds it: symbolic links followed, and this
// save's turn among other processes' saves of it taken. One implementation per system;
// RewriteFile() decides which of its operations a save takes. Failures throw FileWriteError.
class SaveTarget
{
public:
    // What became of an attempt to put a new file in place of the one saved.
    struct Replacement
    {
        enum class Outcome {
            Done,      // the new file is in place
            Raced,     // another program created or removed the file meanwhile; nothing changed
            NoNewFile, // the folder took no new file, for error; nothing changed
        };
        Outcome outcome = Outcome::Done;
        std::error_code error;
    };

    virtual ~SaveTarget() = default;

    // Opens the file as it now stands, locked against other saves where the system locks files;
    // false while there is none.
    virtual bool openCurrent() = 0;

    // Of the file openCurrent() opened: whether it may not be written at all, and whether it has
    // other names, which a new file put in its place would split from it.
    virtual bool isReadOnly() const = 0;
    virtual bool hasOtherNames() const = 0;

    // The file openCurrent() opened, to be overwritten in place.
    virtual std::unique_ptr<InPlaceFile> inPlace() = 0;

    // Writes what update makes of the current contents (none where there is no file) into a new
    // file and puts it in place of the file.
    virtual Replacement replace(const std::function<void(ByteSource&, ByteSink&)>& update) = 0;
};

// The target of a save to path, which must not be empty.
std::unique_ptr<SaveTarget> OpenSaveTarget(const std::string& path);

} // namespace tarvilo
