// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramArguments.h"
#include "gui/files/FileNameBytes.h"

QStringList ProgramArguments(int argc, char* argv[])
{
    // File names need not be UTF-8, which QCoreApplication::arguments() would take them for.
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << FileNameText(argv[i]);
    return list;
}
