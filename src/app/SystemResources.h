// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the program takes from the system where Linux has it installed and Windows does not, so
// that the Windows program carries it inside: Qt's translations and the stand-in faces.

// The folder of Qt's translations (qtbase_de.qm): the installed Qt's, or the program's own.
QString QtTranslationsFolder();

// Makes the stand-in faces of InstallFontSubstitutes() known to Qt where the program carries
// them; where the system has them installed, there is nothing to add.
void AddCarriedFonts();
