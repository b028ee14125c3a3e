// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/pictures/PictureChoice.h"

#include <QString>
#include <QStringList>
#include <optional>

class QTextStream;

// Exit statuses of the modes without a window.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitBadArguments = 2;

// A start with the main window, the layout file it loads (empty: none, the built-in defaults; a
// project file opens the project) and the zoom factor of its previews (none given: 1, or the
// project's). File names in the arguments are taken as FileNameText() gives them.
struct WindowStart
{
    QString layoutFile;
    std::optional<int> zoom;
    PictureChoice pictures;
};

// Judges the arguments (the program name first) before the application object exists: no
// argument, or one file name, alone or with --zoom N (1 to 4) and the skin pictures (--pictures
// DIR, --map-picture FILE, --schematic-picture FILE, --outlines, --transparent-colour
// keine|weiss|magenta|links-unten), starts the main window; returns nothing for every other call
// (another option of the program, an unknown option, a bad zoom factor or colour, more than one
// file), which RunCommandLine() then handles without a window.
std::optional<WindowStart> WindowStartFor(const QStringList& arguments);

// Runs the mode that the arguments (the program name first) ask for, without any window: --help
// and --version print to out (--help-all, with Qt's own options, prints through Qt to standard
// output and ends the program); --render OUT.png [FILE] draws the two screen previews with the
// layout of FILE (the defaults without it) and the skin pictures asked for, enlarged by --scale N
// (1 to 8); a project file as FILE gives its layout and pictures, those of the options given
// beside it taking precedence. Returns ExitSuccess, ExitFailure after a one-line German message on
// err each when FILE, a file its project names or a skin picture cannot be read or the picture
// cannot be written (no PNG then), or ExitBadArguments after a one-line German message on err.
// Needs an application object set up by SetUpApplication().
int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);
