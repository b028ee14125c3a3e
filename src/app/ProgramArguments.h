// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The program's name and arguments as main() received them, with file names kept whole: on
// Windows from the system's UTF-16 command line (argv holds them in the ANSI code page), elsewhere
// as FileNameText() of argv's bytes.
QStringList ProgramArguments(int argc, char* argv[]);
