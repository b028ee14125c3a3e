// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/form/ProgramTitle.h"

// Joined at compile time, so TARVILO_VERSION must be a string literal.
QString ProgramTitle()
{
    return QStringLiteral("Tarvilo V" TARVILO_VERSION);
}
