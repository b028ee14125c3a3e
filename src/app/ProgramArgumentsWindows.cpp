// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramArguments.h"

#include <QCoreApplication>

// shellapi.h needs windows.h first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

QStringList ProgramArguments(int /*argc*/, char* /*argv*/[])
{
    // argv has the names in the ANSI code page, where most umlauts and every other script are
    // lost. Qt's own list is read from the UTF-16 command line, without the options the
    // application object took; before there is one, the command line is split as the C runtime
    // splits it.
    if (QCoreApplication::instance())
        return QCoreApplication::arguments();
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList list;
    for (int i = 0; words && i < count; ++i)
        list << QString::fromWCharArray(words[i]);
    LocalFree(words);
    return list;
}
